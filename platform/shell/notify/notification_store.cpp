/*
 * Keeps the process's notifications in one list, oldest first, behind a single mutex. A class and
 * id together identify an entry, and lookups hand out copies, so callers can go on using them
 * after the lock is released. Adding and removing also rewrite the registry value with the class
 * of the last entry; edits and dismissals leave it alone.
 */
#include "shell/notify/notification_store.h"

#include <algorithm>
#include <mutex>

#include "windows.h"

namespace ce::shell {
namespace {

constexpr char16_t kActiveKey[] = u"System\\State\\Shell\\Notifications\\Active";
constexpr char16_t kClsidValue[] = u"CLSID";

struct Store {
  std::mutex lock;
  std::vector<Notification> active;
};

Store& TheStore() {
  static Store store;
  return store;
}

// Called with the lock held, so the value always names the newest notification.
void PublishNewest(const std::vector<Notification>& active) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  // A failure here is not reported: the list has already changed and the registry value simply
  // stays as it was.
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kActiveKey, 0, nullptr, 0, 0, nullptr, &key, &disposition) != ERROR_SUCCESS) {
    return;
  }
  if (active.empty()) {
    RegDeleteValue(key, kClsidValue);
  } else {
    WCHAR text[kGuidStringLength] = {};
    StringFromGUID2(active.back().clsid, text, kGuidStringLength);
    // The size is in bytes and includes the terminator: a GUID string of 38 characters is stored
    // as 39 * 2 = 78 bytes.
    RegSetValueEx(key, kClsidValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                  static_cast<DWORD>((wcslen(text) + 1) * sizeof(WCHAR)));
  }
  RegCloseKey(key);
}

}  // namespace

// The strings are copied, so the caller's buffers may go afterwards, and a null one leaves the
// field empty. The icon and sink are kept as plain handles.
Notification FromData(const SHNOTIFICATIONDATA& data) {
  Notification notification;
  notification.clsid = data.clsid;
  notification.id = data.dwID;
  notification.priority = data.npPriority;
  notification.duration = data.csDuration;
  notification.icon = data.hicon;
  notification.flags = data.grfFlags;
  notification.sink = data.hwndSink;
  if (data.pszHTML) notification.html = data.pszHTML;
  if (data.pszTitle) notification.title = data.pszTitle;
  notification.lparam = data.lParam;
  return notification;
}

bool AddNotification(Notification notification) {
  Store& store = TheStore();
  const std::lock_guard guard(store.lock);
  const auto same = [&](const Notification& n) { return n.Is(notification.clsid, notification.id); };
  if (std::any_of(store.active.begin(), store.active.end(), same)) return false;
  store.active.push_back(std::move(notification));
  PublishNewest(store.active);
  return true;
}

// The callback runs with the lock held, so it must not call any function of this store or it would
// deadlock. Nothing is published afterwards, so it should leave clsid and id unchanged.
bool EditNotification(const CLSID& clsid, DWORD id, const std::function<void(Notification&)>& edit) {
  Store& store = TheStore();
  const std::lock_guard guard(store.lock);
  for (Notification& notification : store.active) {
    if (!notification.Is(clsid, id)) continue;
    edit(notification);
    return true;
  }
  return false;
}

// Erasing keeps the order of the others, so removing C from A, B, C makes B the published one.
bool RemoveNotification(const CLSID& clsid, DWORD id) {
  Store& store = TheStore();
  const std::lock_guard guard(store.lock);
  const auto found = std::find_if(store.active.begin(), store.active.end(),
                                  [&](const Notification& n) { return n.Is(clsid, id); });
  if (found == store.active.end()) return false;
  store.active.erase(found);
  PublishNewest(store.active);
  return true;
}

std::optional<Notification> FindNotification(const CLSID& clsid, DWORD id) {
  Store& store = TheStore();
  const std::lock_guard guard(store.lock);
  for (const Notification& notification : store.active) {
    if (notification.Is(clsid, id)) return notification;
  }
  return std::nullopt;
}

std::optional<Notification> NotificationToShow() {
  Store& store = TheStore();
  const std::lock_guard guard(store.lock);
  // Walks from newest to oldest. With A plain, B dismissed and C straight to the tray, the answer
  // is A, although the registry names C's class.
  for (auto it = store.active.rbegin(); it != store.active.rend(); ++it) {
    if (!it->dismissed && !(it->flags & SHNF_STRAIGHTTOTRAY)) return *it;
  }
  return std::nullopt;
}

int NotificationCount() {
  Store& store = TheStore();
  const std::lock_guard guard(store.lock);
  return static_cast<int>(store.active.size());
}

void RestoreDismissed() {
  Store& store = TheStore();
  const std::lock_guard guard(store.lock);
  for (Notification& notification : store.active) notification.dismissed = false;
}

}  // namespace ce::shell
