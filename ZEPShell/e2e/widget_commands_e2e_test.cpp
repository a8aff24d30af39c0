// Script commands that act through widgets and their data, each run from a button's or the
// widget's own tap script on a headless device: a month calendar paged by name, the tapped date
// shown in an agenda and the agenda's tapped entry opened, the weather city the texts show, new
// appointments and tasks in the chosen PIM program, the phone's missed calls, and grids driven by
// name.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/device_clock.h"
#include "e2e/dock_theme.h"
#include "e2e/script_buttons.h"
#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace script_buttons;
using namespace device_clock;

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
// it is gone. Its log line comes before its window: the window is waited for first, else it could
// show after the close and cover the desktop's next tap.
void ClosePocketOutlook(HeadlessDevice& device) {
  const std::set<std::string> started{"StandIn", "Dialog", "Calendar", "Tasks Application"};
  const auto shown = [&] {
    std::vector<WindowInfo> windows;
    for (const WindowInfo& window : device.WindowList())
      if (started.contains(window.class_name)) windows.push_back(window);
    return windows;
  };
  ASSERT_TRUE(WaitFor([&] { return !shown().empty(); })) << "Pocket Outlook's window never showed";
  std::string left;
  const bool closed = WaitFor([&] {
    left.clear();
    for (const WindowInfo& window : shown()) {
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

// The calendar "Month" at the page's top left, whose taps show their date in the agenda "Work"
// beside it; each tap script ends with a short buzz, which the log shows once the script ran.
class CalendarAndAgendaEndToEnd : public ::testing::Test {
 protected:
  static constexpr COLORREF kLitEdge = RGB(0xDE, 0xDE, 0xDE);
  static constexpr COLORREF kShadedEdge = RGB(0, 0, 0);
  inline static const AgendaRecord kAgenda{.left = 170, .top = 8, .right = 470, .bottom = 308};
  static constexpr POINT kCalendar{4, 8 + kTaskBar};

  void SetUp() override {
    ASSERT_TRUE(kDeviceOnUtc);
    ASSERT_TRUE(device.started()) << device.failure();
    // A Thursday; December 2026 begins on a Tuesday.
    ASSERT_TRUE(SetDeviceClock("2026-12-17T12:00:05Z"));
    ASSERT_EQ(Cectl({"pim", "clear"}).code, 0);
    const CectlResult party =
        Cectl({"pim", "add", "appointment", "Party", "2026-12-24T18:00", "2026-12-24T19:00", "--location", "Hall"});
    ASSERT_EQ(party.code, 0);
    partyOid = party.output.substr(0, party.output.find_first_of("\r\n\t "));
    PutFile(kPage + "10.item", CalendarItem({.left = 4, .top = 8, .background = "", .name = "Month"}));
    PutScript(kPage + "10.script", "CalOpen:work\r\nVibrate:10\r\n");
    PutFile(kPage + "11.item", AgendaFile(kAgenda));
    PutScript(kPage + "11.script", "AgendaOpen\r\nVibrate:10\r\n");
  }

  // Whether the agenda shows a date title and a location: a chosen date always has its title;
  // the next three days have no entry and so no title; only the party has a location.
  static bool Shows(const Image& shot, bool title, bool location) {
    return Inked(shot, kAgenda.titleInk) == title && Inked(shot, kAgenda.locationInk) == location &&
           Inked(shot, kAgenda.subjectInk);
  }

  bool AgendaShows(bool title, bool location) {
    return device.ScreenShows([&](const Image& shot) { return Shows(shot, title, location); });
  }

  // The same, once the screen has stayed the same for a moment.
  bool AgendaStaysAt(bool title, bool location) {
    Image settled = device.Screenshot();
    const bool still = WaitFor([&] {
      const Image before = device.Screenshot();
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      settled = device.Screenshot();
      return settled.rgb == before.rgb;
    });
    return still && Shows(settled, title, location);
  }

  static bool Inked(const Image& shot, COLORREF ink) {
    for (int y = kAgenda.top + kTaskBar; y < kAgenda.bottom + kTaskBar; ++y)
      for (int x = kAgenda.left; x < kAgenda.right; ++x)
        if (Near(shot.At(x, y), ink)) return true;
    return false;
  }

  // Taps and waits until the tap script's buzz ended.
  void TapAndWaitForScript(POINT at) {
    const std::size_t mark = device.LogMark();
    ASSERT_TRUE(device.Tap(at));
    ASSERT_TRUE(device.LogHasAfter("nled: vibrator off", mark));
  }

  // The calendar's cell size from its frames: the grid starts one row height below the title,
  // the lit top edge of the first cell running to its shaded right edge.
  SIZE CellSize() {
    SIZE cell{0, 0};
    EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
      int gridTop = kCalendar.y + 4;
      while (gridTop < kCalendar.y + 60 && !Near(shot.At(kCalendar.x, gridTop), kLitEdge)) ++gridTop;
      int right = kCalendar.x + 1;
      while (right < kCalendar.x + 60 && !Near(shot.At(right, gridTop), kShadedEdge)) ++right;
      cell = SIZE{right - kCalendar.x + 1, gridTop - kCalendar.y};
      return gridTop < kCalendar.y + 60 && right < kCalendar.x + 60;
    }));
    return cell;
  }

  HeadlessDevice device{{.width = 480, .height = 640, .dpi = 96}};
  std::string partyOid;
};

TEST_F(CalendarAndAgendaEndToEnd, ACalendarTapShowsItsDateInTheAgendaWhichGoesBackToTodayByName) {
  const ScriptButton pageCalOpen{10, 400, "CalOpen:Work\r\nVibrate:10"};
  const ScriptButton restore{60, 400, "AgendaRestore:wORK"};
  const ScriptButton today{110, 400, "AgendaToday:WORK"};
  const ScriptButton unknown{160, 400, "AgendaToday:Home"};
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {pageCalOpen, restore, today, unknown}));
  ASSERT_TRUE(AgendaShows(false, false));
  const SIZE cell = CellSize();
  ASSERT_GT(cell.cx, 8);
  ASSERT_GT(cell.cy, 8);

  // The month's title above the grid, an agenda of no such name, and the step in a button's
  // script: no change. The taps' scripts run in turn.
  ASSERT_NO_FATAL_FAILURE(TapAndWaitForScript({kCalendar.x + 3 * cell.cx, kCalendar.y + cell.cy / 2}));
  ASSERT_TRUE(device.Tap(Centre(unknown)));
  ASSERT_NO_FATAL_FAILURE(TapAndWaitForScript(Centre(pageCalOpen)));
  EXPECT_TRUE(AgendaStaysAt(false, false));

  // The 24th, row 3 and column 4 with Sunday first: its party under its title.
  const POINT christmasEve{kCalendar.x + 4 * cell.cx + cell.cx / 2, kCalendar.y + 4 * cell.cy + cell.cy / 2};
  ASSERT_NO_FATAL_FAILURE(TapAndWaitForScript(christmasEve));
  EXPECT_TRUE(AgendaShows(true, true));
  ASSERT_TRUE(device.Tap(Centre(restore)));
  EXPECT_TRUE(AgendaShows(false, false));
  ASSERT_TRUE(device.Tap(Centre(today)));
  EXPECT_TRUE(AgendaShows(true, false));
  ASSERT_TRUE(device.Tap(Centre(restore)));
  EXPECT_TRUE(AgendaShows(false, false));
}

TEST_F(CalendarAndAgendaEndToEnd, AnAgendaTapOpensTheTappedAppointmentInPocketOutlook) {
  const ScriptButton pageAgendaOpen{10, 400, "AgendaOpen\r\nVibrate:10"};
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {pageAgendaOpen}));
  const SIZE cell = CellSize();
  ASSERT_GT(cell.cx, 8);
  ASSERT_NO_FATAL_FAILURE(
      TapAndWaitForScript({kCalendar.x + 4 * cell.cx + cell.cx / 2, kCalendar.y + 4 * cell.cy + cell.cy / 2}));
  POINT subject{-1, -1};
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    if (!Inked(shot, kAgenda.locationInk)) return false;
    for (int y = kAgenda.top + kTaskBar; y < kAgenda.bottom + kTaskBar; ++y)
      for (int x = kAgenda.left; x < kAgenda.right; ++x)
        if (Near(shot.At(x, y), kAgenda.subjectInk)) {
          subject = POINT{x + 1, y + 2};
          return true;
        }
    return false;
  }));

  // The step in a button's script opens nothing.
  std::size_t mark = device.LogMark();
  ASSERT_NO_FATAL_FAILURE(TapAndWaitForScript(Centre(pageAgendaOpen)));
  EXPECT_EQ(DeviceLog().find("poutlook.exe", mark), std::string::npos);

  mark = device.LogMark();
  ASSERT_NO_FATAL_FAILURE(TapAndWaitForScript(subject));
  EXPECT_TRUE(device.LogHasAfter("poutlook.exe: Calendar shows " + partyOid, mark)) << DeviceLog().substr(mark);
  ASSERT_NO_FATAL_FAILURE(ClosePocketOutlook(device));
}

struct GridCellRecord {
  std::string target;
  std::string picture;
};

// A floating one-row grid of shortcut cells, each with a picture of its own, whose taps select the
// cell and run the grid's script in place of launching the cell.
Bytes ShortcutGridFile(int left, int top, const std::string& name, int cell, const std::vector<GridCellRecord>& cells) {
  Bytes cellBytes;
  for (const GridCellRecord& c : cells)
    cellBytes = Concat({cellBytes, Byte(0), WireString(c.target), WireString(c.picture), Int32(0), Byte(0)});
  const auto n = [](int v) { return Int32(static_cast<std::uint32_t>(v)); };
  const int columns = static_cast<int>(cells.size());
  const Bytes payload = Concat({
      n(left), n(top), n(left + columns * cell), n(top + cell), Int32(0),
      Int32(0), WireString(name), WireString(""), WireString(""), WireString(""), WireString(""), WireString(""),
      WireString(""), Int32(0), n(cell), n(cell), Int32(1), n(columns), Byte(0), Byte(0), Byte(0), n(columns), cellBytes,
      Byte(0), Byte(1), FontBytes(6, 0xFFFFFF), Byte(0), Int32(0), WireString(""), Byte(0), Int32(1), Byte(0), Byte(0),
  });
  return Concat({Int32(13), Framed(payload)});
}

// Home: the dock "Bar" at the top holds the grid "Tray"; below it the grid "Apps" and the images
// "Photo" and "Tray", empty at first.
class GridCommandsEndToEnd : public ::testing::Test {
 protected:
  static constexpr int kCell = 40;
  static constexpr POINT kTrayCell{4 + kCell / 2, kTaskBar + 4 + kCell / 2};
  static constexpr POINT kAppsCell{10 + kCell / 2, kTaskBar + 80 + kCell / 2};
  static constexpr POINT kPhoto{10 + kCell / 2, kTaskBar + 140 + kCell / 2};
  static constexpr POINT kTrayImage{60 + kCell / 2, kTaskBar + 140 + kCell / 2};

  void SetUp() override {
    ASSERT_TRUE(device.started()) << device.failure();
    PutFile(kTheme + "green.bmp", SolidBitmap(RGB(0, 255, 0), kCell, kCell));
    PutFile(kTheme + "blue.bmp", SolidBitmap(RGB(0, 0, 255), kCell, kCell));
    PutFile(kTheme + "yellow.bmp", SolidBitmap(RGB(255, 255, 0), kCell, kCell));
    PutFile(kPage + "10.item", dock_theme::DockFile({.height = 50, .laidOutWidth = 240}));
    PutFile(kPage + "Dock_Bar\\0.item",
            ShortcutGridFile(4, 4, "Tray", kCell, {{"\\Windows\\tasks.exe", kTheme + "yellow.bmp"}}));
    PutScript(kPage + "Dock_Bar\\0.script", "GridContactImage:tray\r\n");
    PutFile(kPage + "11.item", ShortcutGridFile(10, 80, "Apps", kCell,
                                                {{"\\Windows\\calendar.exe", kTheme + "green.bmp"},
                                                 {"\\Windows\\cprog.exe", kTheme + "blue.bmp"}}));
    PutScript(kPage + "11.script", "GridContactImage:APPS,photo\r\n");
    PutFile(kPage + "12.item", ImageFile({.left = 10, .top = 140, .source = "", .name = "Photo", .width = kCell, .height = kCell}));
    PutFile(kPage + "13.item", ImageFile({.left = 60, .top = 140, .source = "", .name = "Tray", .width = kCell, .height = kCell}));
  }

  bool Shows(POINT at, COLORREF colour) {
    return device.ScreenShows([&](const Image& shot) { return Near(shot.At(at), colour); });
  }

  HeadlessDevice device{{.width = 240, .height = 320, .dpi = 96}};
};

TEST_F(GridCommandsEndToEnd, GridTapsShowTheSelectedCellsPictureInTheImageOfTheirScript) {
  const ScriptButton other{10, 220, "GridContactImage:Apps,Tray"};
  const ScriptButton nowhere{60, 220, "GridContactImage:Nowhere,Photo"};
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {other, nowhere}));
  ASSERT_TRUE(Shows(kAppsCell, RGB(0, 255, 0)));
  ASSERT_FALSE(Near(device.Screenshot().At(kPhoto), RGB(0, 255, 0)));

  ASSERT_TRUE(device.Tap(kAppsCell));
  EXPECT_TRUE(Shows(kPhoto, RGB(0, 255, 0)));
  ASSERT_TRUE(device.Tap(kAppsCell.x + kCell, kAppsCell.y));
  EXPECT_TRUE(Shows(kPhoto, RGB(0, 0, 255)));
  // The grid in the dock, named alone: the image of its own name.
  ASSERT_TRUE(device.Tap(kTrayCell));
  EXPECT_TRUE(Shows(kTrayImage, RGB(255, 255, 0)));
  // A button names the grid and another image; a grid of no such name changes nothing.
  ASSERT_TRUE(device.Tap(Centre(other)));
  EXPECT_TRUE(Shows(kTrayImage, RGB(0, 0, 255)));
  ASSERT_TRUE(device.Tap(kAppsCell));
  EXPECT_TRUE(Shows(kPhoto, RGB(0, 255, 0)));
  ASSERT_TRUE(device.Tap(Centre(nowhere)));
  ASSERT_TRUE(device.Tap(Centre(other)));
  EXPECT_TRUE(Shows(kTrayImage, RGB(0, 255, 0)));
  EXPECT_TRUE(Near(device.Screenshot().At(kPhoto), RGB(0, 255, 0)));
}

TEST_F(GridCommandsEndToEnd, ButtonsToggleRemoveModeAndRunTheSelectedCell) {
  const ScriptButton remove{10, 220, "GridRemove:apps"};
  const ScriptButton run{60, 220, "ExecGridItem:APPS"};
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {remove, run}));
  ASSERT_TRUE(Shows(kAppsCell, RGB(0, 255, 0)));

  // Remove mode marks the filled cells at their bottom-right corner, and goes again.
  const POINT corner{kAppsCell.x + kCell / 2 - 6, kAppsCell.y + kCell / 2 - 6};
  const auto marked = [&](const Image& shot) {
    const COLORREF c = shot.At(corner);
    return GetRValue(c) > 180 && GetGValue(c) < 80 && GetBValue(c) < 80;
  };
  ASSERT_TRUE(device.Tap(Centre(remove)));
  EXPECT_TRUE(device.ScreenShows(marked));
  ASSERT_TRUE(device.Tap(Centre(remove)));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return !marked(shot); }));

  // Nothing selected yet: nothing runs. Then the cell selected last runs.
  std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(Centre(run)));
  ASSERT_TRUE(device.Tap(kAppsCell));
  ASSERT_TRUE(Shows(kPhoto, RGB(0, 255, 0)));
  ASSERT_TRUE(device.Tap(kAppsCell.x + kCell, kAppsCell.y));
  ASSERT_TRUE(Shows(kPhoto, RGB(0, 0, 255)));
  EXPECT_EQ(DeviceLog().find("calendar.exe", mark), std::string::npos);
  EXPECT_EQ(DeviceLog().find("cprog.exe", mark), std::string::npos);
  ASSERT_TRUE(device.Tap(Centre(run)));
  EXPECT_TRUE(device.LogHasAfter("cprog.exe: started", mark));
  EXPECT_EQ(DeviceLog().find("calendar.exe", mark), std::string::npos);
}

TEST_F(GridCommandsEndToEnd, AButtonRunsTheSelectedCellOfTheGridInTheDock) {
  const ScriptButton runTray{10, 220, "ExecGridItem:tRAY"};
  ASSERT_NO_FATAL_FAILURE(StartDesktop(device, {runTray}));
  const std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(kTrayCell));
  ASSERT_TRUE(Shows(kTrayImage, RGB(255, 255, 0)));
  ASSERT_TRUE(device.Tap(Centre(runTray)));
  EXPECT_TRUE(device.LogHasAfter("tasks.exe: started", mark));
}

}  // namespace
