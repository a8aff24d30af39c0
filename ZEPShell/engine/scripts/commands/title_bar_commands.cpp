#include <aygshell.h>
#include <windows.h>

#include <optional>

#include "engine/scripts/commands/script_handlers.h"
#include "engine/shell/title_bar_item.h"
#include "foundation/sound/volume_window.h"

namespace {

// Where the notification icon is tapped: its middle, on this row of the bar.
inline constexpr int kNotificationTapY = 13;

struct TaskBarItem {
  HWND taskBar;
  RECT rect;
};

std::optional<TaskBarItem> FindTaskBarItem(int item) {
  const HWND taskBar = FindWindow(u"HHTaskbar", nullptr);
  RECT rect{};
  if (!taskBar || !GetTitleBarItemRect(item, rect)) return std::nullopt;
  return TaskBarItem{taskBar, rect};
}

int MiddleX(const RECT& rect) { return rect.left + (rect.right - rect.left) / 2; }

void PostTap(HWND taskBar, int x, int y, WPARAM upKeys) {
  PostMessage(taskBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessage(taskBar, WM_LBUTTONUP, upKeys, MAKELPARAM(x, y));
}

}  // namespace

void NotificationCommand(int, int, std::u16string&, std::int32_t) {
  if (const auto icon = FindTaskBarItem(kNotificationIconItem)) {
    PostTap(icon->taskBar, MiddleX(icon->rect), kNotificationTapY, MK_LBUTTON);
  }
}

// The skinned volume window when its service runs, else the system's volume window, else a tap on
// the task bar's volume icon.
void VolumeCommand(int, int, std::u16string&, std::int32_t) {
  if (const HWND skinned = FindWindow(kVolumeWindowClass, nullptr)) {
    static const UINT display = RegisterWindowMessage(kVolumeDisplayMessage);
    PostMessage(skinned, display, 0, 0);
    return;
  }
  if (const HWND system = FindWindow(u"VOLUMECONTROL", nullptr)) {
    ShowWindow(system, SW_SHOW);
    SetForegroundWindow(system);
    SHFullScreen(system, SHFS_HIDESIPBUTTON);
    SHFullScreen(system, SHFS_HIDETASKBAR);
    return;
  }
  if (const auto icon = FindTaskBarItem(kVolumeIconItem)) {
    PostTap(icon->taskBar, MiddleX(icon->rect), icon->rect.top + (icon->rect.bottom - icon->rect.top) / 2, 0);
  }
}
