// The desktop ("DesktopExplorerWindow"): a window over the whole screen behind every other one,
// painted in the Today background colour of the theme. It never comes forward.
#pragma once

#include "ce/window.h"

namespace ce::shell {

inline constexpr char16_t kDesktopClass[] = u"DesktopExplorerWindow";

// Registers the class (once per process) and makes the window, shown at the bottom of the
// z-order without activation. Null when the window cannot be made.
HWND CreateDesktopWindow();

}  // namespace ce::shell
