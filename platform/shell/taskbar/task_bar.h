// The task bar ("HHTaskbar"): the band across the top of the screen with the start icon, the
// foreground window's title (its navigation bar text), the tray's icons and the time. It stays above every other
// window and never takes the foreground; the time is redrawn at each minute's turn.
#pragma once

#include "ce/window.h"

namespace ce::shell {

inline constexpr char16_t kTaskBarClass[] = u"HHTaskbar";
// Posted (registered by this name) to the bar by whoever sees the foreground window or its text
// change (the device server); the bar redraws its title.
inline constexpr char16_t kTaskBarTitleChangedMessage[] = u"TaskBarTitleChanged";
// Posted (registered by this name) to the bar by the device server when the tray's icons changed.
inline constexpr char16_t kTaskBarTrayChangedMessage[] = u"TaskBarTrayChanged";

// The band's height on this device's screen.
int TaskBarHeight();

// Registers the class (once per process) and makes the bar across the top of the screen, shown
// topmost without activation. Null when the window cannot be made.
HWND CreateTaskBar();

// Redraws the title after the foreground window, or its text, changed.
void RefreshTaskBarTitle(HWND task_bar);

}  // namespace ce::shell
