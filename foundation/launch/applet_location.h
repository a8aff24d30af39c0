// Where a control-panel applet may be loaded from. Targets of launchers come from theme files, so
// a library named there is loaded (for its icon, its name, its calls) only when it lies in the
// device's Windows folder; any other ".cpl" is shown as a plain file until a tap launches it.
#pragma once

#include <string_view>

// The library part of an applet target: the text before its last ",", or the whole target.
std::u16string_view AppletLibraryPart(std::u16string_view target);

// Whether the target's library, its "." and ".." steps resolved, is a file directly in
// "\Windows" (any case). Relative paths and paths that climb above the root are not.
bool IsWindowsFolderApplet(std::u16string_view target);
