// What the launcher items' tests share: a folder container at a chosen place on the screen whose
// host records the scripts its items run and the holds they hand to the page.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "engine/items/container.h"
#include "engine/items/item_host.h"
#include "engine/pages/item_files.h"

namespace launcher_tests {

struct ScriptRun {
  int x, y;
  std::u16string event;
};

class RecordingHost final : public ItemHost {
 public:
  void InvalidateArea(const RECT&) override {}
  void UpdateNow() override {}
  void RunScript(int x, int y, const Script&, Item*, std::u16string_view event) override {
    runs.push_back({x, y, std::u16string(event)});
  }
  bool EditScript(HWND, Item*, Script&, std::u16string_view) override { return false; }
  const ScreenMetrics& Metrics() override { return metrics; }
  SYSTEMTIME Now() override { return StandardItemHost().Now(); }
  std::u16string CurrentPageName() override { return {}; }
  Subscription SubscribeEvent(int, std::function<void()>) override { return {}; }
  Subscription WatchStateValue(HKEY, const std::u16string&, const std::u16string&, std::function<void()>) override {
    return {};
  }
  Subscription WatchWeather(std::function<void()>) override { return {}; }
  void HandToUiThread(std::function<void()> work) override { work(); }
  void HoldAt(int x, int y) override { holds.push_back(POINT{x, y}); }

  ScreenMetrics metrics;
  std::vector<ScriptRun> runs;
  std::vector<POINT> holds;
};

// A folder of items whose origin is (bounds.left, bounds.top) on the screen.
class Folder final : public Container {
 public:
  explicit Folder(std::u16string folder, RECT bounds) : folder_(std::move(folder)), bounds_(bounds) {}
  std::u16string GetFolder() override { return folder_; }
  void GetChildArea(RECT& out, Item*) override {
    out = RECT{0, 0, bounds_.right - bounds_.left, bounds_.bottom - bounds_.top};
  }
  void GetBounds(RECT& out) override { out = bounds_; }
  void SaveItem(Item* child) override { SaveItemInFolder(*child, folder_); }
  void ExportItems() override {}
  ItemHost& Host() override { return host; }

  RecordingHost host;

 private:
  std::u16string folder_;
  RECT bounds_;
};

}  // namespace launcher_tests
