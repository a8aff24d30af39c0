// The top window of the running phone program, to which the main window hands speed-dial keys.
#pragma once

#include <windows.h>

inline constexpr const char16_t* kPhoneProgramName = u"cprog.exe";
inline constexpr const char16_t* kPhoneProgramPath = u"\\windows\\cprog.exe";

// Records the phone program's dialog window whose title has no "-"; lParam is its process id.
BOOL CALLBACK FindPhoneWindowProc(HWND window, LPARAM processId);

HWND GetPhoneWindow();
// Enumerates the top-level windows for the phone program's window; null when it does not run.
HWND FindPhoneWindow();
