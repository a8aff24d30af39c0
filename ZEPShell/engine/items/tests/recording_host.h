// The program around an item, as its tests stand it in: a host that records what the item asks of
// it (repaints, scripts, holds, listeners, work queued for later) and lets the test answer (the
// time, the battery, the network, firing an event or a changed registry value); and an owner in a
// folder of the test device that hands its items that host.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <windows.h>

#include "engine/items/container.h"
#include "engine/items/item_host.h"
#include "engine/pages/item_files.h"
#include "engine/shell/shell_context.h"

namespace item_tests {

struct ScriptRun {
  int x = 0;
  int y = 0;
  Item* source = nullptr;
  std::u16string event;
  Script steps;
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

// Work for the UI thread runs at once: the tests run on it. Work queued for after the message at
// hand waits for RunQueued. With `program` set, events, the screen's metrics and work for the UI
// thread go through the program's own host instead.
class RecordingHost : public ItemHost {
 public:
  void InvalidateArea(const RECT& area) override { invalidated.push_back(area); }
  void UpdateNow() override {}
  void RunScript(int x, int y, const Script& steps, Item* source, std::u16string_view event) override {
    runs.push_back(ScriptRun{x, y, source, std::u16string(event), steps});
  }
  bool EditScript(HWND, Item*, Script&, std::u16string_view) override { return false; }
  const ScreenMetrics& Metrics() override { return program ? program->Metrics() : metrics; }
  SYSTEMTIME Now() override {
    if (now) return *now;
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return local;
  }
  std::u16string CurrentPageName() override { return {}; }
  Subscription SubscribeEvent(int kind, std::function<void()> listener) override {
    if (program) return program->SubscribeEvent(kind, std::move(listener));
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
  void HandToUiThread(std::function<void()> work) override {
    if (program)
      program->HandToUiThread(std::move(work));
    else
      work();
  }
  void QueueOnUiThread(std::function<void()> work) override { queued.push_back(std::move(work)); }
  bool NetworkConnected() override { return connected; }
  bool NotificationPending() override { return pending; }
  int BatteryLevel(bool backup) override { return backup ? backupBattery : battery; }
  void HoldAt(int x, int y) override { holds.push_back(POINT{x, y}); }

  // Runs the work queued for after the message at hand.
  void RunQueued() {
    const auto work = std::exchange(queued, {});
    for (const auto& item : work) item();
  }
  // Calls every listener of the event, as the event hub does when it happens.
  void Fire(int kind) {
    const auto listeners = events_[kind];
    for (const auto& entry : listeners) entry.second();
  }
  // Calls every watcher of the value, as the registry does after a change.
  void Changed(const WatchedValue& watched) {
    const auto listeners = values_[watched];
    for (const auto& entry : listeners) entry.second();
  }
  // Listeners by event kind, and by watched value; kinds and values nobody listens to are left out.
  std::map<int, std::size_t> Events() const { return Counted(events_); }
  std::map<WatchedValue, std::size_t> Values() const { return Counted(values_); }
  std::size_t Listeners(int kind) const {
    const auto found = events_.find(kind);
    return found == events_.end() ? 0 : found->second.size();
  }
  // The event of each script run, in order.
  std::vector<std::u16string> RunEvents() const {
    std::vector<std::u16string> out;
    for (const ScriptRun& run : runs) out.push_back(run.event);
    return out;
  }

  ItemHost* program = nullptr;
  ScreenMetrics metrics;
  // Unset: the device's local time.
  std::optional<SYSTEMTIME> now;
  int battery = 57;
  int backupBattery = 80;
  bool connected = false;
  bool pending = false;
  std::vector<RECT> invalidated;
  std::vector<ScriptRun> runs;
  std::vector<POINT> holds;
  std::vector<std::function<void()>> queued;

 private:
  template <class Key>
  static std::map<Key, std::size_t> Counted(const std::map<Key, std::map<int, std::function<void()>>>& listeners) {
    std::map<Key, std::size_t> out;
    for (const auto& [key, each] : listeners)
      if (!each.empty()) out[key] = each.size();
    return out;
  }

  std::map<int, std::map<int, std::function<void()>>> events_;
  std::map<WatchedValue, std::map<int, std::function<void()>>> values_;
  int nextId_ = 1;
};

// Items in a folder of the test device, at (bounds.left, bounds.top) on the screen; their files are
// written only when the test saves them itself.
class RecordingOwner : public Container {
 public:
  explicit RecordingOwner(std::u16string folder = u"\\Theme\\Page_Test", RECT bounds = RECT{0, 0, 480, 640})
      : folder_(std::move(folder)), bounds_(bounds) {}
  std::u16string GetFolder() override { return folder_; }
  void GetChildArea(RECT& out, Item*) override {
    out = RECT{0, 0, bounds_.right - bounds_.left, bounds_.bottom - bounds_.top};
  }
  void GetBounds(RECT& out) override { out = bounds_; }
  void SaveItem(Item*) override {}
  void ExportItems() override {}
  ItemHost& Host() override { return host; }

  RecordingHost host;

 private:
  std::u16string folder_;
  RECT bounds_;
};

// An owner that writes its items' files into its folder, as a page does.
class RecordingFolder : public RecordingOwner {
 public:
  using RecordingOwner::RecordingOwner;
  void SaveItem(Item* child) override { SaveItemInFolder(*child, GetFolder()); }
};

}  // namespace item_tests
