// PageItemHost: the item host of the pages and their pinned items. Repaints go to the main window,
// events to the system event hub, state values to registry watches, scripts to the program's item
// script runner, and the weather to the watch its layer installs.
#pragma once

#include "engine/items/item_host.h"
#include "engine/items/value_watch.h"

class PageItemHost final : public ItemHost {
 public:
  void InvalidateArea(const RECT& area) override;
  void UpdateNow() override;
  void RunScript(int x, int y, const Script& steps, Item* source, std::u16string_view event) override;
  bool EditScript(HWND owner, Item* item, Script& steps, std::u16string_view event) override;
  const ScreenMetrics& Metrics() override;
  SYSTEMTIME Now() override;
  std::u16string CurrentPageName() override;
  Subscription SubscribeEvent(int kind, std::function<void()> listener) override;
  Subscription WatchStateValue(HKEY root, const std::u16string& key, const std::u16string& value,
                               std::function<void()> listener) override;
  Subscription WatchWeather(std::function<void()> listener) override;
  void HandToUiThread(std::function<void()> work) override;
  int BatteryLevel(bool backup) override;
  void HoldAt(int x, int y) override;
  void QueueOnUiThread(std::function<void()> work) override;
  bool NetworkConnected() override;
  bool NotificationPending() override;

  // Not owned; null until the weather's layer installs it, and again when it goes.
  void SetWeatherWatch(ValueWatch* watch) { weather_ = watch; }

 private:
  ValueWatch* weather_ = nullptr;
};

PageItemHost& GetPageItemHost();
