// What the meter tests share: an owner whose host the test controls (the battery it reports, the
// events it fires, the screen's density, the scripts it is asked to run), pictures written as
// plain bitmaps onto the test device, and the imaging factory the program holds from its start.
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
#include "engine/serial/tests/device_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "engine/shell/shell_context.h"
#include "foundation/images/imaging_factory.h"

namespace meter_tests {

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

class MeterHost final : public ItemHost {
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
    listeners_[kind].emplace(id, std::move(listener));
    return Subscription([this, kind, id] { listeners_[kind].erase(id); });
  }
  Subscription WatchStateValue(HKEY, const std::u16string&, const std::u16string&, std::function<void()>) override {
    return {};
  }
  Subscription WatchWeather(std::function<void()>) override { return {}; }
  void HandToUiThread(std::function<void()> work) override { work(); }
  int BatteryLevel(bool backup) override { return backup ? backupBattery : battery; }

  // Calls every listener of the kind, as the event hub does when the event happens.
  void Fire(int kind) {
    const auto listeners = listeners_[kind];
    for (const auto& entry : listeners) entry.second();
  }
  // Listeners of every kind, by kind.
  std::map<int, std::size_t> Listening() const {
    std::map<int, std::size_t> out;
    for (const auto& [kind, listeners] : listeners_)
      if (!listeners.empty()) out[kind] = listeners.size();
    return out;
  }

  int battery = 57;
  int backupBattery = 80;
  ScreenMetrics metrics;
  std::vector<RECT> invalidated;
  std::vector<ScriptRun> runs;

 private:
  std::map<int, std::map<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
};

class MeterOwner final : public Container {
 public:
  explicit MeterOwner(std::u16string folder = u"\\Theme\\Page_Test") : folder_(std::move(folder)) {}
  std::u16string GetFolder() override { return folder_; }
  void GetChildArea(RECT& out, Item*) override { out = RECT{0, 0, 480, 640}; }
  void GetBounds(RECT& out) override { out = RECT{0, 0, 480, 640}; }
  void SaveItem(Item*) override {}
  void ExportItems() override {}
  ItemHost& Host() override { return host; }

  MeterHost host;

 private:
  std::u16string folder_;
};

// A bottom-up 24-bit bitmap file, each pixel from `colour`(x, y) (rows from the top).
inline Bytes BitmapFile(int width, int height, const std::function<COLORREF(int, int)>& colour) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  Bytes file = Concat({Bytes{'B', 'M'}, Int32(54 + stride * height), Int32(0), Int32(54), Int32(40),
                       Int32(static_cast<std::uint32_t>(width)), Int32(static_cast<std::uint32_t>(height)),
                       Bytes{1, 0, 24, 0}, Int32(0), Int32(stride * height), Int32(0), Int32(0), Int32(0), Int32(0)});
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colour(x, y);
      file.push_back(GetBValue(c));
      file.push_back(GetGValue(c));
      file.push_back(GetRValue(c));
    }
    file.insert(file.end(), stride - static_cast<std::uint32_t>(width) * 3, 0);
  }
  return file;
}

// The screen keeps 16 bits a pixel: colours come back within a few steps.
inline bool Near(COLORREF actual, COLORREF expected, int tolerance = 8) {
  const auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  return close(GetRValue(actual), GetRValue(expected)) && close(GetGValue(actual), GetGValue(expected)) &&
         close(GetBValue(actual), GetBValue(expected));
}

}  // namespace meter_tests
