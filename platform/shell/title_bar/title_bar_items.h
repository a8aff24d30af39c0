// The task bar's icons that the shell answers for: the notification icon (item 4) and the volume
// icon (item 2), in squares of the bar's height just left of the clock. The task bar draws them
// with PaintTitleBarItems and hands its taps to TapTitleBarItem; programs ask where they are
// through the shell library's ordinal 172 (TitleBarItemScreenRect).
#pragma once

#include "ce/gdi.h"
#include "ce/window.h"

namespace ce::shell {

inline constexpr int kTitleBarVolumeItem = 2;
inline constexpr int kTitleBarNotificationItem = 4;
// Broadcast (registered by this name) to show the pending notifications' bubbles again.
inline constexpr char16_t kShowNotificationsMessage[] = u"ShellShowNotifications";

// In the bar's client coordinates; empty for an item the bar does not have.
RECT TitleBarItemRect(int item, int bar_width, int bar_height);
// The item's rectangle on the screen, from the task bar window; false when there is no task bar
// or no such item.
bool TitleBarItemScreenRect(int item, RECT* rect);

// How many of the icon squares show now: 2 while a notification is active, else 1 (the volume).
int ShownTitleBarItems();
// Draws the icons into the bar's DC; the notification icon only while one is active.
void PaintTitleBarItems(HDC dc, int bar_width, int bar_height);
// A tap at a point of the bar's client area: true when it hit an icon and was handled (the
// notifications shown, or the volume control opened).
bool TapTitleBarItem(int x, int y, int bar_width, int bar_height);

}  // namespace ce::shell
