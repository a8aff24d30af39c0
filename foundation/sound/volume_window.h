// The names by which the volume service's window is found and shown from other programs.
#pragma once

#include <windows.h>

// The window's class; one such window exists at a time.
inline constexpr const WCHAR* kVolumeWindowClass = u"Murrelkin Volume Control";
// The registered message that shows the window: wParam 0 (the system volume), lParam 0 (no key).
// A window already shown stays as it is.
inline constexpr const WCHAR* kVolumeDisplayMessage = u"QZTVol_Display";
