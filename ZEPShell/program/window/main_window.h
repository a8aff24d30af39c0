// The main window's class and procedure: the desktop of the program, one full-screen pop-up
// window of the class "MorvixDesktopWindow" whose procedure hands every message to the Kernel.
#pragma once

#include <windows.h>

// Private messages the program posts to its own window (the delete request is the page
// manager's).
inline constexpr UINT kSoftKeyRefreshMessage = 0x8014;
inline constexpr UINT kKeyLockMessage = 0x8015;
inline constexpr UINT kFireEventMessage = 0x8016;

inline constexpr DWORD kFloatingWindowStyle = WS_POPUP;
inline constexpr DWORD kDesktopWindowStyle = WS_POPUP | 0x00010000;
inline constexpr const char16_t* kFloatingWindowTitle = u"Morvix Desktop";

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Registers the class once per process; true when it is registered.
bool RegisterMainWindowClass(HINSTANCE instance);
void ForgetMainWindowClass();
