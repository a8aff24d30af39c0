// What the calendar tests share: an owner whose host the test controls (the time it reports, the
// time event it fires, the scripts it is asked to run) and dates written as plain fields.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include "engine/items/container.h"
#include "engine/items/item_host.h"
#include "engine/shell/shell_context.h"
#include "foundation/images/imaging_factory.h"

namespace calendar_tests {

inline SYSTEMTIME Date(int year, int month, int day, int hour = 12, int minute = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  return t;
}

// What the program has from its start: COM and the imaging factory, held for the rest of the run,
// so that backgrounds load.
inline bool ImagingReady() {
  static const bool ready = (CoInitializeEx(nullptr, COINIT_MULTITHREADED), AcquireImagingFactory());
  return ready;
}

struct ScriptRun {
  int x = 0;
  int y = 0;
  Item* source = nullptr;
  std::u16string event;
  Script steps;
};

// The program around the items as far as a calendar asks for it; work for the UI thread runs at
// once, as the test runs on it.
class TestHost final : public ItemHost {
 public:
  void InvalidateArea(const RECT&) override { ++invalidations; }
  void UpdateNow() override {}
  void RunScript(int x, int y, const Script& steps, Item* source, std::u16string_view event) override {
    runs.push_back(ScriptRun{x, y, source, std::u16string(event), steps});
  }
  bool EditScript(HWND, Item*, Script&, std::u16string_view) override { return false; }
  const ScreenMetrics& Metrics() override { return metrics_; }
  SYSTEMTIME Now() override { return now; }
  std::u16string CurrentPageName() override { return {}; }
  Subscription SubscribeEvent(int kind, std::function<void()> listener) override {
    const int id = nextId_++;
    listeners_[kind].emplace(id, std::move(listener));
    return Subscription([this, kind, id] { listeners_[kind].erase(id); });
  }
  Subscription WatchStateValue(HKEY, const std::u16string&, const std::u16string&, std::function<void()>) override {
    return {};
  }
  Subscription WatchWeather(std::function<void()>) override { return {}; }
  void HandToUiThread(std::function<void()> work) override { work(); }

  // Calls every listener of the kind, as the event hub does when the event happens.
  void Fire(int kind) {
    const auto listeners = listeners_[kind];
    for (const auto& entry : listeners) entry.second();
  }
  std::size_t Listeners(int kind) { return listeners_[kind].size(); }

  SYSTEMTIME now = Date(2026, 12, 17);
  int invalidations = 0;
  std::vector<ScriptRun> runs;

 private:
  ScreenMetrics metrics_;
  std::map<int, std::map<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
};

// A page-like owner in a folder of the test device, with the test's host.
class TestOwner final : public Container {
 public:
  explicit TestOwner(std::u16string folder = u"\\Theme\\Page_Test") : folder_(std::move(folder)) {}
  std::u16string GetFolder() override { return folder_; }
  void GetChildArea(RECT& out, Item*) override { out = RECT{0, 0, 480, 640}; }
  void GetBounds(RECT& out) override { out = RECT{0, 0, 480, 640}; }
  void SaveItem(Item*) override {}
  void ExportItems() override {}
  ItemHost& Host() override { return host; }

  TestHost host;

 private:
  std::u16string folder_;
};

}  // namespace calendar_tests
