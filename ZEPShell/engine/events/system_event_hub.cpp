/*
 * Routes registry changes and direct calls to the listeners of an event kind. Both paths meet in
 * DispatchSystemEvent, which calls a copy of the kind's listener list on the current thread. The
 * first subscription to a kind registers its registry notifications, and removing its last
 * listener closes them. One Hub holds all the lists; where both mutexes are taken, `subscriptions`
 * comes before `lists`.
 */
#include "engine/events/system_event_hub.h"

#include <array>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include <regext.h>
#include <windows.h>

#include "engine/events/event_sources.h"
#include "engine/events/monitor_threads.h"

namespace {

// The functor is shared so that a dispatch that has copied it can still call it after the listener
// is removed.
struct Listener {
  int id;
  std::shared_ptr<IFunctor> functor;
};

// Dispatches copy a kind's listeners under `lists` and call them without it, so a listener may
// subscribe or unsubscribe from inside its call. `subscriptions` orders subscribing and
// unsubscribing among themselves; registry notifications are made and closed under it alone,
// never under `lists`, because closing one waits for its running callback, which dispatches.
struct Hub {
  std::mutex subscriptions;
  std::mutex lists;
  std::array<std::vector<Listener>, kSystemEventKindCount> listeners;
  std::array<std::vector<HREGNOTIFY>, kSystemEventKindCount> notifications;
  std::u16string publishedPageName;
};

Hub& TheHub() {
  static Hub hub;
  return hub;
}

// Null until a taker is set; atomic, so it can be replaced while another thread reads it.
std::atomic<void (*)()>& MemorySnapshotTaker() {
  static std::atomic<void (*)()> taker{nullptr};
  return taker;
}

void TakeMemorySnapshotIfWired() {
  if (void (*take)() = MemorySnapshotTaker().load()) take();
}

bool ValidKind(int kind) { return kind >= 0 && kind < kSystemEventKindCount; }

// The user data is the kind named by the watched entry, which need not be the kind whose
// subscription registered it.
void OnRegistryChange(HREGNOTIFY, DWORD_PTR kind, const PBYTE, const UINT) {
  DispatchSystemEvent(static_cast<int>(kind));
}

std::vector<HREGNOTIFY> RegisterNotifications(int kind) {
  std::vector<HREGNOTIFY> made;
  for (const WatchedValue& watched : WatchedValuesOf(kind)) {
    HREGNOTIFY notify = nullptr;
    // A value the registry refuses is skipped and the others are still watched. If none is
    // accepted, the list stays empty and the next subscription to the kind tries again.
    if (SUCCEEDED(RegistryNotifyCallback(RootOf(watched), watched.key, watched.value, OnRegistryChange,
                                         static_cast<DWORD_PTR>(watched.notifies), nullptr, &notify)) &&
        notify)
      made.push_back(notify);
  }
  return made;
}

void CloseNotifications(const std::vector<HREGNOTIFY>& notifications) {
  for (HREGNOTIFY notify : notifications) RegistryCloseNotification(notify);
}

void CallListeners(int kind) {
  std::vector<std::shared_ptr<IFunctor>> calls;
  {
    Hub& hub = TheHub();
    const std::lock_guard guard(hub.lists);
    calls.reserve(hub.listeners[kind].size());
    for (const Listener& listener : hub.listeners[kind]) calls.push_back(listener.functor);
  }
  for (const auto& functor : calls) functor->Invoke();
}

}  // namespace

SystemEventHandle SubscribeSystemEvent(int kind, std::unique_ptr<IFunctor> listener) {
  if (!ValidKind(kind) || !listener) return 0;
  Hub& hub = TheHub();
  const std::lock_guard order(hub.subscriptions);
  if (hub.notifications[kind].empty()) hub.notifications[kind] = RegisterNotifications(kind);
  const std::lock_guard guard(hub.lists);
  std::vector<Listener>& list = hub.listeners[kind];
  int id = 1;
  // Finds the lowest free id. New listeners go to the back, so ids are not sorted and each match
  // restarts the scan: with ids 1, 3, 2 the candidate goes 1, 2, 3, 4, whereas a single pass would
  // end on 3, which is taken.
  for (auto it = list.begin(); it != list.end();) {
    if (it->id == id) {
      ++id;
      it = list.begin();
    } else {
      ++it;
    }
  }
  list.push_back({id, std::shared_ptr<IFunctor>(std::move(listener))});
  return kind * kListenerIdsPerKind + id;
}

void UnsubscribeSystemEvent(SystemEventHandle handle) {
  const int kind = handle / kListenerIdsPerKind;
  const int id = handle % kListenerIdsPerKind;
  // A handle such as -5 divides to kind 0, which is valid, so the sign needs its own test.
  if (!ValidKind(kind) || handle < 0) return;
  Hub& hub = TheHub();
  const std::lock_guard order(hub.subscriptions);
  // Filled under `lists` but destroyed after that lock is released, so no functor's destructor
  // runs under it.
  std::vector<std::shared_ptr<IFunctor>> removed;
  std::vector<HREGNOTIFY> closing;
  {
    const std::lock_guard guard(hub.lists);
    std::vector<Listener>& list = hub.listeners[kind];
    for (auto it = list.begin(); it != list.end();) {
      if (it->id == id) {
        removed.push_back(std::move(it->functor));
        it = list.erase(it);
      } else {
        ++it;
      }
    }
    if (list.empty()) closing.swap(hub.notifications[kind]);
  }
  CloseNotifications(closing);
}

void DispatchSystemEvent(int kind) {
  if (!ValidKind(kind)) return;
  CallListeners(kind);
  if (kind == kEventPhoneStatusForSignal) CallListeners(kEventSignalStrength);
}

void FireSystemEvent(int kind) { DispatchSystemEvent(kind); }

void FireRefreshEvent() { DispatchSystemEvent(kEventRefresh); }

void RefreshMemoryStatus() {
  TakeMemorySnapshotIfWired();
  DispatchSystemEvent(kEventMemoryStatus);
  DispatchSystemEvent(kEventTime);
}

void PublishPageNameToHub(const std::u16string& name) {
  Hub& hub = TheHub();
  {
    // Released before the dispatch, which locks `lists` again; a std::mutex cannot be locked twice
    // by one thread.
    const std::lock_guard guard(hub.lists);
    if (hub.publishedPageName == name) return;
    hub.publishedPageName = name;
  }
  DispatchSystemEvent(kEventPageName);
}

std::u16string GetPublishedPageName() {
  Hub& hub = TheHub();
  const std::lock_guard guard(hub.lists);
  return hub.publishedPageName;
}

void SetMemorySnapshotTaker(void (*take)()) { MemorySnapshotTaker() = take; }

void StartSystemMonitors() {
  TakeMemorySnapshotIfWired();
  StartMonitorThreads();
}

void StartPowerNotifications() { StartPowerThread(); }

void StopSystemMonitors() {
  // Joined before any lock is taken, so a dispatch still running on those threads can get `lists`
  // and finish.
  StopMonitorThreads();
  Hub& hub = TheHub();
  const std::lock_guard order(hub.subscriptions);
  std::vector<HREGNOTIFY> closing;
  {
    const std::lock_guard guard(hub.lists);
    for (auto& notifications : hub.notifications) {
      closing.insert(closing.end(), notifications.begin(), notifications.end());
      notifications.clear();
    }
  }
  // Closed first: a callback still running reaches listeners that are still there.
  CloseNotifications(closing);
  // Declared before the guard, so it is destroyed after the guard unlocks and the listeners'
  // destructors run without `lists`.
  std::array<std::vector<Listener>, kSystemEventKindCount> dropped;
  const std::lock_guard guard(hub.lists);
  dropped.swap(hub.listeners);
}
