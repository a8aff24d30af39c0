/*
 * Answers what items ask of their surroundings by passing each request on to the main window, the
 * event hub, the script runner or the UI thread's queue. One static host serves all callers, and
 * the weather watch pointer is the only state it adds. The subscribing methods return an object
 * that holds the call ending the subscription, so a caller keeps it for as long as it wants to be
 * told.
 */
#include "engine/pages/page_item_host.h"

#include <memory>
#include <utility>

#include "engine/events/power_state.h"
#include "engine/events/state_queries.h"
#include "engine/events/state_value_watch.h"
#include "engine/events/system_event_hub.h"
#include "engine/events/ui_thread_work.h"
#include "engine/items/item_script_runner.h"
#include "engine/pages/page_manager.h"
#include "engine/shell/functor.h"

PageItemHost& GetPageItemHost() {
  static PageItemHost host;
  return host;
}

ItemHost& StandardItemHost() { return GetPageItemHost(); }

void PageItemHost::InvalidateArea(const RECT& area) {
  if (const HWND window = GetMainWindow()) InvalidateRect(window, &area, FALSE);
}

void PageItemHost::UpdateNow() {
  if (const HWND window = GetMainWindow()) UpdateWindow(window);
}

void PageItemHost::RunScript(int x, int y, const Script& steps, Item* source, std::u16string_view event) {
  RunItemScript(x, y, steps, source, event);
}

bool PageItemHost::EditScript(HWND owner, Item* item, Script& steps, std::u16string_view event) {
  return EditItemScript(owner, item, steps, event);
}

const ScreenMetrics& PageItemHost::Metrics() { return GetScreenMetrics(); }

SYSTEMTIME PageItemHost::Now() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now;
}

std::u16string PageItemHost::CurrentPageName() { return GetPublishedPageName(); }

// The listener goes in without the UI-thread wrapper the page manager puts round its own, so one
// that touches items has to hand its work over itself. A zero handle means nothing was registered,
// and the empty result then has nothing to undo.
Subscription PageItemHost::SubscribeEvent(int kind, std::function<void()> listener) {
  const SystemEventHandle handle = SubscribeSystemEvent(kind, std::make_unique<CallFunctor>(std::move(listener)));
  if (handle == 0) return {};
  return Subscription([handle] { UnsubscribeSystemEvent(handle); });
}

Subscription PageItemHost::WatchStateValue(HKEY root, const std::u16string& key, const std::u16string& value,
                                           std::function<void()> listener) {
  // Shared because std::function needs a copyable callable; the lambda keeps the watch alive until
  // the subscription goes.
  auto watch = std::make_shared<StateValueWatch>();
  if (!watch->Start(root, key, value, std::move(listener))) return {};
  return Subscription([watch] { watch->Stop(); });
}

Subscription PageItemHost::WatchWeather(std::function<void()> listener) {
  return weather_ ? weather_->Watch(std::move(listener)) : Subscription();
}

// On the UI thread the work has finished when this returns; from another thread it is only queued.
// QueueOnUiThread queues in both cases.
void PageItemHost::HandToUiThread(std::function<void()> work) {
  if (OnUiThread()) {
    work();
  } else {
    PostToUiThread(std::move(work));
  }
}

int PageItemHost::BatteryLevel(bool backup) { return backup ? GetBackupBatteryLevel() : GetBatteryLevel(); }

void PageItemHost::HoldAt(int x, int y) {
  if (PageManager* manager = PageManager::Instance()) manager->OnHold(x, y);
}
void PageItemHost::QueueOnUiThread(std::function<void()> work) { PostToUiThread(std::move(work)); }

bool PageItemHost::NetworkConnected() { return GetNetworkState(); }

bool PageItemHost::NotificationPending() { return HasActiveNotification() || HasActiveReminder(); }
