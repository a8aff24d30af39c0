/*
 * Places, draws and answers taps for the volume and notification icons, both measured from the
 * clock's left edge. TitleBarItemRect is the one source of positions: painting, tapping and the
 * screen query all go through it, so they stay in step. Whether a notification is active is read
 * from the registry at each call and not cached, which decides the envelope's drawing and the
 * count of shown icons.
 */
#include "shell/title_bar/title_bar_items.h"

#include "shell/gdi_owner.h"
#include "shell/taskbar/task_bar.h"
#include "shell/taskbar/task_bar_layout.h"
#include "shell/title_bar/volume_control.h"
#include "windows.h"

namespace ce::shell {
namespace {

constexpr COLORREF kIconColour = RGB(0xFF, 0xFF, 0xFF);

bool NotificationActive() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"System\\State\\Shell\\Notifications\\Active", 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return false;
  }
  DWORD bytes = 0;
  // With no data buffer the query only reports the size, so a missing value and an empty one both
  // count as inactive.
  const bool active = RegQueryValueEx(key, u"CLSID", nullptr, nullptr, nullptr, &bytes) == ERROR_SUCCESS && bytes > 0;
  RegCloseKey(key);
  return active;
}

// A speaker: a box and a cone.
void PaintSpeaker(HDC dc, const RECT& square) {
  // The icon is drawn on a grid of eighths, rounded down. In a 52-pixel square unit is 6: the box
  // spans x 12 to 18 and y 18 to 30, and the cone widens to y 6 to 42 at x 30.
  const int unit = (square.bottom - square.top) / 8;
  const int x = square.left + 2 * unit;
  const int y = square.top + 3 * unit;
  const RECT box{x, y, x + unit, y + 2 * unit};
  const GdiOwner<HBRUSH> brush(CreateSolidBrush(kIconColour));
  FillRect(dc, &box, brush.get());
  const POINT cone[] = {{x + unit, y}, {x + 3 * unit, y - 2 * unit}, {x + 3 * unit, y + 4 * unit}, {x + unit, y + 2 * unit}};
  const SelectedObject selected(dc, brush.get());
  // Without a pen the polygon is filled only, with no outline in the DC's current pen.
  const SelectedObject pen(dc, GetStockObject(NULL_PEN));
  Polygon(dc, cone, 4);
}

// An envelope: a frame and its flap.
void PaintEnvelope(HDC dc, const RECT& square) {
  const int unit = (square.bottom - square.top) / 8;
  const RECT body{square.left + unit, square.top + 2 * unit, square.right - unit, square.bottom - 2 * unit};
  const GdiOwner<HPEN> pen(CreatePen(PS_SOLID, 1, kIconColour));
  const SelectedObject selected(dc, pen.get());
  // The hollow brush keeps Rectangle from filling the envelope, so the bar's background shows
  // through.
  const SelectedObject hollow(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, body.left, body.top, body.right, body.bottom);
  MoveToEx(dc, body.left, body.top, nullptr);
  LineTo(dc, (body.left + body.right) / 2, (body.top + body.bottom) / 2);
  // Rectangle leaves out its right edge, so the frame's last column is right - 1 and the flap ends
  // there.
  LineTo(dc, body.right - 1, body.top);
}

}  // namespace

RECT TitleBarItemRect(int item, int bar_width, int bar_height) {
  const RECT clock = LayOutTaskBar(bar_width, bar_height).clock;
  switch (item) {
    case kTitleBarVolumeItem: return {clock.left - bar_height, 0, clock.left, bar_height};
    case kTitleBarNotificationItem: return {clock.left - 2 * bar_height, 0, clock.left - bar_height, bar_height};
    // The empty rectangle marks an unknown item: TitleBarItemScreenRect turns it into false.
    default: return {};
  }
}

bool TitleBarItemScreenRect(int item, RECT* rect) {
  HWND bar = FindWindow(kTaskBarClass, nullptr);
  RECT window{};
  if (!rect || !bar || !GetWindowRect(bar, &window)) return false;
  const RECT local = TitleBarItemRect(item, window.right - window.left, window.bottom - window.top);
  if (local.right <= local.left) return false;
  *rect = {window.left + local.left, window.top + local.top, window.left + local.right, window.top + local.bottom};
  return true;
}

int ShownTitleBarItems() { return NotificationActive() ? 2 : 1; }

void PaintTitleBarItems(HDC dc, int bar_width, int bar_height) {
  PaintSpeaker(dc, TitleBarItemRect(kTitleBarVolumeItem, bar_width, bar_height));
  if (NotificationActive()) PaintEnvelope(dc, TitleBarItemRect(kTitleBarNotificationItem, bar_width, bar_height));
}

bool TapTitleBarItem(int x, int y, int bar_width, int bar_height) {
  if (PointIn(TitleBarItemRect(kTitleBarVolumeItem, bar_width, bar_height), x, y)) {
    ShowVolumeControl();
    return true;
  }
  if (PointIn(TitleBarItemRect(kTitleBarNotificationItem, bar_width, bar_height), x, y)) {
    // Registering the same name yields the same number in every program, so the id is fetched once
    // and kept. The message is posted, so the tap returns before any receiver acts on it.
    static const UINT message = RegisterWindowMessage(kShowNotificationsMessage);
    PostMessage(HWND_BROADCAST, message, 0, 0);
    return true;
  }
  return false;
}

}  // namespace ce::shell
