// Shortcut files in the device's text form "<length>#<target>": 8-bit text (Windows-1252),
// perhaps followed by a line break; the length counts the target's characters.
#pragma once

#include <optional>
#include <string>

#include "ce/types.h"

namespace ce::shell {

// The text a shortcut to target holds.
std::string ShortcutText(std::u16string_view target);
// The target of a shortcut's text; nullopt when the text is not one.
std::optional<std::u16string> ParseShortcut(std::string_view text);
// Reads the shortcut file at a device path; nullopt (with the last error set) when it cannot.
std::optional<std::u16string> ReadShortcut(LPCWSTR path);

}  // namespace ce::shell
