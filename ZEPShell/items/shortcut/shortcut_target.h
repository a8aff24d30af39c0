// What a shortcut shows of its target: the icon and the display name the shell gives it. An
// applet library named by a theme is asked for its icon and name only when it lies in the
// device's Windows folder; any other ".cpl" shows as a plain file and is not loaded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

// The target's icon, small or large; the caller destroys it. Null when there is none.
HICON ShortcutTargetIcon(std::u16string_view target, bool small);

// The label a shortcut takes for its target: an applet's own name (the applet after the last ",",
// 0 without one), another ".cpl" file's name, or the shell's display name. Nothing when none is
// to be had.
std::optional<std::u16string> ShortcutTargetName(std::u16string_view target);

// Starts the target: a folder opens in the file explorer of the settings, anything else runs.
void OpenShortcutTarget(const std::u16string& target);
