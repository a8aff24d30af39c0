// The active notifications of this process, and the broker's value that names the newest one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ce/shell_notify.h"

namespace ce::shell {

struct Notification {
  CLSID clsid{};
  DWORD id = 0;
  SHNP priority = SHNP_INFORM;
  DWORD duration = 0;
  HICON icon = nullptr;
  DWORD flags = 0;
  HWND sink = nullptr;
  std::u16string html;
  std::u16string title;
  LPARAM lparam = 0;
  bool dismissed = false;  // the bubble was closed; the notification stays active

  bool Is(const CLSID& other_clsid, DWORD other_id) const { return id == other_id && clsid == other_clsid; }
};

Notification FromData(const SHNOTIFICATIONDATA& data);

// Each call runs under the store's lock; the broker's value is brought up to date after a change.
bool AddNotification(Notification notification);
bool EditNotification(const CLSID& clsid, DWORD id, const std::function<void(Notification&)>& edit);
bool RemoveNotification(const CLSID& clsid, DWORD id);
std::optional<Notification> FindNotification(const CLSID& clsid, DWORD id);
// The newest notification whose bubble is not dismissed (one straight to the tray has none).
std::optional<Notification> NotificationToShow();
int NotificationCount();
// Brings every dismissed bubble back (the task bar's notification icon was tapped).
void RestoreDismissed();

}  // namespace ce::shell
