// The server's own windows: the task bar ("HHTaskbar") and the shell's desktop window
// ("DesktopExplorerWindow"), which live in the gwes process.
//
// gwes calls CreateDeviceWindows() once, on a thread of its own (the device windows' UI thread),
// after its socket listens and before it signals ready. That thread is an ordinary client of the
// window system: create the windows with the ordinary window API (RegisterClass, CreateWindowEx,
// SetWindowPos with HWND_BOTTOM for the desktop, HWND_TOPMOST for the task bar, SetTimer for the
// clock) and return; gwes then runs the message loop (GetMessage / DispatchMessage) on that thread
// until the server stops. Do not block in it.
//
// The default, device/gwes/shell/device_windows.cpp, makes no windows. The shell's version
// replaces that file; further sources of the shell windows go in device/gwes/shell/ (every .cpp
// there is built into gwes).
#pragma once

namespace ce::shell {

void CreateDeviceWindows();

}  // namespace ce::shell
