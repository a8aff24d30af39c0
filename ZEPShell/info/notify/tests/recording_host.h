// What the notifier, status icon and weather icon tests share: an owner whose host records what
// the item listens to (events, registry values) and the scripts it runs, and lets the test fire
// them; pictures written as plain bitmaps onto the test device.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <windows.h>

#include "engine/items/container.h"
#include "engine/items/item_host.h"
#include "engine/serial/tests/device_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "engine/shell/shell_context.h"
#include "foundation/images/imaging_factory.h"

namespace status_items_tests {

inline bool ImagingReady() {
  static const bool ready = (CoInitializeEx(nullptr, COINIT_MULTITHREADED), AcquireImagingFactory());
  return ready;
}

struct ScriptRun {
  int x = 0;
  int y = 0;
  Item* source = nullptr;
  std::u16string event;
};

struct WatchedValue {
  HKEY root = nullptr;
  std::u16string key;
  std::u16string value;
  bool operator<(const WatchedValue& other) const {
    return std::tie(root, key, value) < std::tie(other.root, other.key, other.value);
  }
  bool operator==(const WatchedValue& other) const = default;
};

class RecordingHost final : public ItemHost {
 public:
  void InvalidateArea(const RECT& area) override { invalidated.push_back(area); }
  void UpdateNow() override {}
  void RunScript(int x, int y, const Script&, Item* source, std::u16string_view event) override {
    runs.push_back(ScriptRun{x, y, source, std::u16string(event)});
  }
  bool EditScript(HWND, Item*, Script&, std::u16string_view) override { return false; }
  const ScreenMetrics& Metrics() override { return metrics; }
  SYSTEMTIME Now() override { return SYSTEMTIME{}; }
  std::u16string CurrentPageName() override { return {}; }
  Subscription SubscribeEvent(int kind, std::function<void()> listener) override {
    const int id = nextId_++;
    events_[kind].emplace(id, std::move(listener));
    return Subscription([this, kind, id] { events_[kind].erase(id); });
  }
  Subscription WatchStateValue(HKEY root, const std::u16string& key, const std::u16string& value,
                               std::function<void()> listener) override {
    const WatchedValue watched{root, key, value};
    const int id = nextId_++;
    values_[watched].emplace(id, std::move(listener));
    return Subscription([this, watched, id] { values_[watched].erase(id); });
  }
  Subscription WatchWeather(std::function<void()>) override { return {}; }
  void HandToUiThread(std::function<void()> work) override { work(); }
  void QueueOnUiThread(std::function<void()> work) override { queued.push_back(std::move(work)); }
  bool NetworkConnected() override { return connected; }
  bool NotificationPending() override { return pending; }

  // Runs the work queued for after the message at hand.
  void RunQueued() {
    const auto work = std::exchange(queued, {});
    for (const auto& item : work) item();
  }

  // Calls every listener of the event, as the event hub does.
  void Fire(int kind) {
    const auto listeners = events_[kind];
    for (const auto& entry : listeners) entry.second();
  }
  // Calls every watcher of the value, as the registry does after a change.
  void Changed(const WatchedValue& watched) {
    const auto listeners = values_[watched];
    for (const auto& entry : listeners) entry.second();
  }
  std::map<int, std::size_t> Events() const {
    std::map<int, std::size_t> out;
    for (const auto& [kind, listeners] : events_)
      if (!listeners.empty()) out[kind] = listeners.size();
    return out;
  }
  std::map<WatchedValue, std::size_t> Values() const {
    std::map<WatchedValue, std::size_t> out;
    for (const auto& [watched, listeners] : values_)
      if (!listeners.empty()) out[watched] = listeners.size();
    return out;
  }
  std::vector<std::u16string> RunEvents() const {
    std::vector<std::u16string> out;
    for (const ScriptRun& run : runs) out.push_back(run.event);
    return out;
  }

  ScreenMetrics metrics;
  bool connected = false;
  bool pending = false;
  std::vector<std::function<void()>> queued;
  std::vector<RECT> invalidated;
  std::vector<ScriptRun> runs;

 private:
  std::map<int, std::map<int, std::function<void()>>> events_;
  std::map<WatchedValue, std::map<int, std::function<void()>>> values_;
  int nextId_ = 1;
};

class RecordingOwner final : public Container {
 public:
  explicit RecordingOwner(std::u16string folder = u"\\Theme\\Page_Test") : folder_(std::move(folder)) {}
  std::u16string GetFolder() override { return folder_; }
  void GetChildArea(RECT& out, Item*) override { out = RECT{0, 0, 480, 640}; }
  void GetBounds(RECT& out) override { out = RECT{0, 0, 480, 640}; }
  void SaveItem(Item*) override {}
  void ExportItems() override {}
  ItemHost& Host() override { return host; }

  RecordingHost host;

 private:
  std::u16string folder_;
};

// Writes or removes a DWORD of the device's registry.
inline void PutDword(HKEY root, const std::u16string& key, const std::u16string& value, DWORD data) {
  HKEY opened = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(root, key.c_str(), 0, nullptr, 0, 0, nullptr, &opened, &disposition), ERROR_SUCCESS);
  RegSetValueEx(opened, value.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
  RegCloseKey(opened);
}

inline void PutText(HKEY root, const std::u16string& key, const std::u16string& value, const std::u16string& text) {
  HKEY opened = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(root, key.c_str(), 0, nullptr, 0, 0, nullptr, &opened, &disposition), ERROR_SUCCESS);
  RegSetValueEx(opened, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
  RegCloseKey(opened);
}

inline void RemoveValue(HKEY root, const std::u16string& key, const std::u16string& value) {
  HKEY opened = nullptr;
  if (RegOpenKeyEx(root, key.c_str(), 0, 0, &opened) != ERROR_SUCCESS) return;
  RegDeleteValue(opened, value.c_str());
  RegCloseKey(opened);
}

}  // namespace status_items_tests
