// Script commands that act through widgets and their data, each run from a button's tap script
// on a headless device: a month calendar paged by name, the weather city the texts show, new
// appointments and tasks in the chosen PIM program, and the phone's missed calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/script_buttons.h"
#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace script_buttons;

const std::string kPage = kTheme + "Page_Home\\";

// The screen above the buttons, where the widgets are.
std::vector<COLORREF> WidgetArea(const Image& shot) {
  std::vector<COLORREF> area;
  for (int y = kTaskBar; y < kTaskBar + 180; ++y)
    for (int x = 0; x < shot.width; ++x) area.push_back(shot.At(x, y));
  return area;
}

// The area once it stays the same for a moment with the calendar's day colour in it, or nothing.
std::optional<std::vector<COLORREF>> SettledArea(HeadlessDevice& device) {
  std::vector<COLORREF> settled;
  const bool found = WaitFor([&] {
    const std::vector<COLORREF> before = WidgetArea(device.Screenshot());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    settled = WidgetArea(device.Screenshot());
    return settled == before &&
           std::any_of(settled.begin(), settled.end(), [](COLORREF c) { return Near(c, RGB(0, 255, 0)); });
  });
  if (!found) return std::nullopt;
  return settled;
}

bool ShowsArea(HeadlessDevice& device, const std::vector<COLORREF>& area) {
  return device.ScreenShows([&](const Image& shot) { return WidgetArea(shot) == area; });
}

TEST(WidgetCommandsEndToEnd, CalendarButtonsPageTheNamedCalendarInAnyCase) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  PutFile(kPage + "10.item", CalendarItem({.left = 4, .top = 8, .background = "", .name = "Month"}));
  const ScriptButton next{10, 220, "CalNext:MONTH"};
  const ScriptButton prev{60, 220, "CalPrev:month"};
  const ScriptButton thisMonth{110, 220, "CalThisMonth:mOnTh"};
  const ScriptButton unknown{160, 220, "CalNext:Moon"};
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {next, prev, thisMonth, unknown}));
  const std::optional<std::vector<COLORREF>> shown = SettledArea(device);
  ASSERT_TRUE(shown);
  const std::vector<COLORREF> current = *shown;

  ASSERT_TRUE(device.Tap(Centre(next)));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return WidgetArea(shot) != current; }));
  const std::optional<std::vector<COLORREF>> nextMonth = SettledArea(device);
  ASSERT_TRUE(nextMonth);
  const std::vector<COLORREF> following = *nextMonth;
  ASSERT_TRUE(device.Tap(Centre(prev)));
  EXPECT_TRUE(ShowsArea(device, current));
  ASSERT_TRUE(device.Tap(Centre(prev)));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return WidgetArea(shot) != current; }));
  EXPECT_NE(WidgetArea(device.Screenshot()), following);
  ASSERT_TRUE(device.Tap(Centre(thisMonth)));
  EXPECT_TRUE(ShowsArea(device, current));
  // A name of no calendar moves nothing: one step on from here is the following month.
  ASSERT_TRUE(device.Tap(Centre(unknown)));
  ASSERT_TRUE(device.Tap(Centre(next)));
  EXPECT_TRUE(ShowsArea(device, following));
}

// Text rows: the shown city's name, and each city's name typed out to compare it with.
enum CityRow { kShownCity, kLondon, kParis };

int CityRowTop(int row) { return 4 + row * 22; }

bool ShowsCity(HeadlessDevice& device, CityRow city) {
  return device.ScreenShows([&](const Image& shot) {
    bool lit = false;
    for (int dy = 0; dy < 20; ++dy)
      for (int x = 0; x < shot.width; ++x) {
        const COLORREF shown = shot.At(x, kTaskBar + CityRowTop(kShownCity) + dy);
        if (shown != shot.At(x, kTaskBar + CityRowTop(city) + dy)) return false;
        lit = lit || Lightness(shown) >= 128;
      }
    return lit;
  });
}

TEST(WidgetCommandsEndToEnd, WeatherButtonsMoveTheShownCityBothWaysAndWrap) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Automatically update weather", "REG_DWORD", "0"));
  ASSERT_TRUE(device.RegSet(kSettingsKey + "\\Cities", "0", "REG_SZ", "London::LON"));
  ASSERT_TRUE(device.RegSet(kSettingsKey + "\\Cities", "1", "REG_SZ", "Paris::PAR"));
  const struct {
    CityRow row;
    const char* text;
  } texts[] = {{kShownCity, "%MultiCity%"}, {kLondon, "London"}, {kParis, "Paris"}};
  for (const auto& text : texts)
    PutFile(kPage + std::to_string(10 + text.row) + ".item",
            TextItemFile(10, CityRowTop(text.row), static_cast<std::uint32_t>(text.row), 0, text.text));
  const ScriptButton next{10, 220, "WeatherNext"};
  const ScriptButton prev{60, 220, "WeatherPrev"};
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {next, prev}));
  ASSERT_TRUE(ShowsCity(device, kLondon));

  const struct {
    const ScriptButton& button;
    CityRow shown;
  } steps[] = {{next, kParis}, {next, kLondon}, {prev, kParis}, {prev, kLondon}};
  for (const auto& step : steps) {
    ASSERT_TRUE(device.Tap(Centre(step.button)));
    EXPECT_TRUE(ShowsCity(device, step.shown)) << step.button.script;
  }
}

// Closes the Pocket Outlook program the command brought in front of the desktop, and waits until
// it is gone.
void ClosePocketOutlook(HeadlessDevice& device) {
  const std::set<std::string> started{"StandIn", "Dialog", "Calendar", "Tasks Application"};
  std::string left;
  const bool closed = WaitFor([&] {
    left.clear();
    for (const WindowInfo& window : device.WindowList())
      if (started.contains(window.class_name)) {
        left += window.class_name + " ";
        Cectl({"post", std::to_string(window.hwnd), "WM_CLOSE"});
      }
    return left.empty();
  });
  ASSERT_TRUE(closed) << left;
  // The desktop is in front again before the next tap.
  ASSERT_TRUE(WaitFor([&] {
    const DWORD front = device.ForegroundWindow();
    for (const WindowInfo& window : device.WindowList())
      if (window.class_name == "MorvixDesktopWindow") return window.hwnd == front;
    return false;
  }));
}

TEST(WidgetCommandsEndToEnd, PimButtonsCreateItemsInTheProgramOfThePimType) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  // A value that names no PIM program.
  ASSERT_TRUE(device.RegSet(kSettingsKey, "PIM Type", "REG_DWORD", "7"));
  const ScriptButton appointment{10, 220, "NewAppt"};
  const ScriptButton task{60, 220, "NewTask"};
  const ScriptButton vibrate{160, 220, "Vibrate:10"};
  const ScriptButton quit{10, 270, "Quit"};
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {appointment, task, vibrate, quit}));
  std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(Centre(appointment)));
  ASSERT_TRUE(device.Tap(Centre(task)));
  // The taps' scripts run in turn: once the vibrator has run, the two before it are done.
  ASSERT_TRUE(device.Tap(Centre(vibrate)));
  ASSERT_TRUE(device.LogHasAfter("nled: vibrator off", mark));
  EXPECT_EQ(DeviceLog().find("calendar.exe", mark), std::string::npos);
  EXPECT_EQ(DeviceLog().find("tasks.exe", mark), std::string::npos);

  // Agenda Fusion chosen but not installed: Pocket Outlook creates the items.
  ASSERT_TRUE(device.Tap(Centre(quit)));
  ASSERT_TRUE(WaitFor([&] {
    for (const WindowInfo& window : device.WindowList())
      if (window.class_name == "MorvixDesktopWindow") return false;
    return true;
  }));
  ASSERT_TRUE(device.RegSet(kSettingsKey, "PIM Type", "REG_DWORD", "2"));
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {appointment, task, vibrate, quit}));
  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(Centre(appointment)));
  EXPECT_TRUE(device.LogHasAfter("calendar.exe: started", mark));
  // Pocket Outlook's calendar in front, editing the new appointment; then back to the desktop.
  ASSERT_TRUE(device.LogHasAfter("poutlook.exe: Calendar edits a new appointment", mark));
  ASSERT_NO_FATAL_FAILURE(ClosePocketOutlook(device));
  ASSERT_TRUE(device.Tap(Centre(task)));
  EXPECT_TRUE(device.LogHasAfter("tasks.exe: started", mark)) << DeviceLog().substr(mark);
}

TEST(WidgetCommandsEndToEnd, MissedCallsBringUpThePhonesCallLogOnTheMissedCalls) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  const ScriptButton missed{110, 220, "MissedCalls"};
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {missed}));
  const std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(Centre(missed)));
  EXPECT_TRUE(device.LogHasAfter("cprog.exe: started", mark));
  EXPECT_TRUE(device.LogHasAfter("cprog.exe: MSClog shows the missed calls (command 14701)", mark));
}

}  // namespace
