// The task bar ("HHTaskbar"): the band across the top of the screen with the start icon, the
// foreground window's title (its navigation bar text), the tray's icons and the time. It stays above every other
// window and never takes the foreground; the time is redrawn at each minute's turn. While the
// window in front has the "ok" button (SHDoneButton, WS_EX_CAPTIONOKBTN), "ok" takes the time's
// place, and a tap on it sends that window WM_COMMAND IDOK.
#pragma once

#include "ce/window.h"

namespace ce::shell {

inline constexpr char16_t kTaskBarClass[] = u"HHTaskbar";
// Posted (registered by this name) to the bar by whoever sees the foreground window or its text
// change (the device server); the bar redraws its title.
inline constexpr char16_t kTaskBarTitleChangedMessage[] = u"TaskBarTitleChanged";
// Posted (registered by this name) to the bar by the device server when the tray's icons changed.
inline constexpr char16_t kTaskBarTrayChangedMessage[] = u"TaskBarTrayChanged";
// Posted to the bar (wParam and lParam 0) to open the control panel.
inline constexpr UINT kTaskBarControlPanelMessage = 0x047A;

// The band's height on this device's screen.
int TaskBarHeight();

// Registers the class (once per process) and makes the bar across the top of the screen, shown
// topmost without activation. Null when the window cannot be made.
HWND CreateTaskBar();

// What a tap on the start icon does, and the Start key: the start menu belongs to the shell that
// replaces this bar's owner, so the request is recorded.
void OpenStartMenu();

// Redraws the title and the time or "ok" after the foreground window, or its text, changed. A bar hidden for a
// full-screen window shows again once a window of another process is in front: hiding is that
// program's request, and it asks again when it comes back.
void RefreshTaskBarTitle(HWND task_bar);

// Hides (SHFS_HIDETASKBAR in `state`) or shows (SHFS_SHOWTASKBAR) the bar for a window of `process`.
void ApplyTaskBarFullScreen(HWND task_bar, DWORD state, DWORD process);

}  // namespace ce::shell
