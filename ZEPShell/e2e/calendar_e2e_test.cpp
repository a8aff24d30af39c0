#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/author_ui.h"
#include "e2e/device_clock.h"
#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "own_theme.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace device_clock;

const std::string kDesktop = kTheme + "Page_Desktop\\";

// Colours that tell every part of a calendar apart on the grey wallpaper.
constexpr COLORREF kWallpaper = RGB(96, 96, 96);
constexpr COLORREF kDayColour = RGB(0, 255, 0);
constexpr COLORREF kTodayColour = RGB(255, 0, 0);
constexpr COLORREF kWeekendColour = RGB(0, 0, 255);
constexpr COLORREF kMarker = RGB(255, 160, 0);
constexpr COLORREF kWideBackground = RGB(0, 128, 128);
constexpr COLORREF kLitEdge = RGB(0xDE, 0xDE, 0xDE);
constexpr COLORREF kShadedEdge = RGB(0, 0, 0);


// The grid's cell size, the same for every calendar of the page (one font, one spacing).
struct Cells {
  int width = 0;
  int height = 0;
};

// One calendar on screen: its top-left, and the left of its drawn grid.
struct Placed {
  POINT topLeft{};
  int gridLeft = 0;
};

// What a month looks like: the column of the 1st, the month's length, today's number (0 when none
// is marked), the first column's weekday and the rows that get frames.
struct Month {
  int firstColumn = 0;
  int length = 0;
  int today = 0;
  int firstDayOfWeek = 0;
  int framedRows = 0;
};

enum class Ink { kNone, kDay, kToday, kWeekend, kMixed };

const char* Name(Ink ink) {
  switch (ink) {
    case Ink::kNone: return "empty";
    case Ink::kDay: return "day";
    case Ink::kToday: return "today";
    case Ink::kWeekend: return "weekend";
    default: return "mixed";
  }
}

// The colours drawn inside a cell, between its frame edges.
Ink InkOf(const Image& shot, int left, int top, const Cells& cells) {
  int day = 0, today = 0, weekend = 0;
  for (int y = top + 1; y < top + cells.height - 1; ++y) {
    for (int x = left + 1; x < left + cells.width - 1; ++x) {
      const COLORREF c = shot.At(x, y);
      day += Near(c, kDayColour) ? 1 : 0;
      today += Near(c, kTodayColour) ? 1 : 0;
      weekend += Near(c, kWeekendColour) ? 1 : 0;
    }
  }
  const int kinds = (day > 0) + (today > 0) + (weekend > 0);
  if (kinds == 0) return Ink::kNone;
  if (kinds > 1) return Ink::kMixed;
  return day > 0 ? Ink::kDay : today > 0 ? Ink::kToday : Ink::kWeekend;
}

bool IsWeekendColumn(int column, int firstDayOfWeek) {
  const int weekday = (column + firstDayOfWeek) % 7;
  return weekday == 0 || weekday == 6;
}

// What is wrong with the calendar on screen, or "" when it shows the month: every number in its
// cell and colour, no number elsewhere, and frames lit at the top left and shaded at the bottom
// right on exactly the rows the item's height holds.
std::string Mismatch(const Image& shot, const Placed& at, const Cells& cells, const Month& m) {
  const int gridTop = at.topLeft.y + cells.height;
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 7; ++column) {
      const int left = at.gridLeft + column * cells.width;
      const int top = gridTop + row * cells.height;
      const int day = row * 7 + column - m.firstColumn + 1;
      Ink expected = Ink::kNone;
      if (day >= 1 && day <= m.length) {
        expected = day == m.today                                ? Ink::kToday
                   : IsWeekendColumn(column, m.firstDayOfWeek) ? Ink::kWeekend
                                                                 : Ink::kDay;
      }
      const std::string cell = "cell " + std::to_string(column) + "," + std::to_string(row);
      const Ink seen = InkOf(shot, left, top, cells);
      if (seen != expected) return cell + " shows " + Name(seen) + ", not " + Name(expected);
      const bool framed = row < m.framedRows;
      const int midX = left + cells.width / 2;
      const int midY = top + cells.height / 2;
      const bool lit = Near(shot.At(midX, top), kLitEdge) && Near(shot.At(left, midY), kLitEdge);
      const bool shaded =
          Near(shot.At(midX, top + cells.height - 1), kShadedEdge) && Near(shot.At(left + cells.width - 1, midY), kShadedEdge);
      if (framed && !(lit && shaded)) return cell + " has no frame";
      if (!framed && (Near(shot.At(midX, top), kLitEdge) || Near(shot.At(left, midY), kLitEdge)))
        return cell + " is framed below the item";
    }
  }
  return "";
}

// The title band: the row height above the grid, as wide as the grid.
std::vector<COLORREF> TitleBand(const Image& shot, const Placed& at, const Cells& cells) {
  std::vector<COLORREF> band;
  for (int y = at.topLeft.y; y < at.topLeft.y + cells.height; ++y)
    for (int x = at.gridLeft; x < at.gridLeft + 7 * cells.width; ++x) band.push_back(shot.At(x, y));
  return band;
}

bool Lit(const std::vector<COLORREF>& band) {
  return std::any_of(band.begin(), band.end(), [](COLORREF c) { return Near(c, kDayColour); });
}

// The page's calendars: where their files put them (page coordinates) and what they set.
enum Slot { kSundayFirst, kMondayFirst, kYearOnly, kFebruary, kThirteenOn, kMonthBack, kWide, kSlots };
const CalendarRecord kCalendars[kSlots] = {
    {.left = 4, .top = 8},
    {.left = 162, .top = 8, .firstDayOfWeek = 1, .year = false},
    {.left = 320, .top = 8, .monthOffset = -4, .month = false},
    {.left = 4, .top = 258, .monthOffset = -10},
    {.left = 162, .top = 258, .monthOffset = 13},
    {.left = 320, .top = 258, .monthOffset = -1},
    {.left = 4, .top = 508, .background = "[Path]\\wide.bmp"},
};
constexpr int kWideBackgroundWidth = 300;

class CalendarEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kDeviceOnUtc);
    ASSERT_TRUE(device.started()) << device.failure();
    RemoveDefaultThemeFiles();
    PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
    PutFile(kDesktop + "page.dat", PageFile({.wallpaperColour = kWallpaper}));
    PutFile(kTheme + "Page_Beta\\page.dat", PageFile({}));
  }

  void TearDown() override {
    if (shell.code == 0) device.Close(shell, "MorvixDesktopWindow");
  }

  void Start() {
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  }

  HeadlessDevice device{{.width = 480, .height = 800, .dpi = 96}};
  CectlResult shell;
};

TEST_F(CalendarEndToEnd, MonthsShowUnderTheirWeekdaysAndFollowTheClock) {
  // A Thursday at noon: 17 December 2026.
  ASSERT_TRUE(SetDeviceClock("2026-12-17T12:00:05Z"));
  PutFile(kTheme + "marker.bmp", SolidBitmapFile(4, 4, kMarker));
  PutFile(kTheme + "wide.bmp", SolidBitmapFile(kWideBackgroundWidth, 6, kWideBackground));
  for (int slot = 0; slot < kSlots; ++slot) PutFile(kDesktop + std::to_string(slot) + ".item", CalendarItem(kCalendars[slot]));
  PutScript(kDesktop + "0.script", "Page:Beta\r\n");
  ASSERT_NO_FATAL_FAILURE(Start());

  // The first calendar's marker is the page's first one; its first frame gives the cell size: the
  // lit left edge starts one row height below the top, the shaded right edge ends the cell.
  POINT origin{-1, -1};
  Cells cells;
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    origin = POINT{-1, -1};
    for (int y = 0; y < shot.height && origin.x < 0; ++y)
      for (int x = 0; x < shot.width && origin.x < 0; ++x)
        if (Near(shot.At(x, y), kMarker)) origin = POINT{x - kCalendars[0].left, y - kCalendars[0].top};
    if (origin.x < 0) return false;
    const int left = origin.x + kCalendars[0].left;
    const int top = origin.y + kCalendars[0].top;
    int gridTop = top + 4;
    while (gridTop < top + 60 && !Near(shot.At(left, gridTop), kLitEdge)) ++gridTop;
    int right = left + 1;
    while (right < left + 60 && !Near(shot.At(right, gridTop), kShadedEdge)) ++right;
    cells = Cells{right - left + 1, gridTop - top};
    return gridTop < top + 60 && right < left + 60;
  }));
  ASSERT_GT(cells.width, 8);
  ASSERT_GT(cells.height, 8);
  // The page was laid out for cells up to this size.
  ASSERT_LE(7 * cells.width, 156);
  ASSERT_LE(8 * cells.height, 245);

  std::vector<Placed> placed;
  for (const CalendarRecord& c : kCalendars) {
    const POINT topLeft{origin.x + c.left, origin.y + c.top};
    placed.push_back(Placed{topLeft, static_cast<int>(topLeft.x)});
  }
  // The wide background centres the drawn grid.
  placed[kWide].gridLeft += (kWideBackgroundWidth - 7 * cells.width) / 2;

  const auto shows = [&](const std::vector<std::pair<Slot, Month>>& expected) {
    std::string problem;
    const bool ok = device.ScreenShows([&](const Image& shot) {
      for (const auto& [slot, month] : expected) {
        problem = Mismatch(shot, placed[slot], cells, month);
        if (!problem.empty()) {
          problem = "calendar " + std::to_string(slot) + ": " + problem;
          return false;
        }
      }
      return true;
    });
    return ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << problem;
  };

  // December 2026 begins on a Tuesday. Sunday first: six row heights (five framed weeks); Monday
  // first the same. August 2026 begins on a Saturday: six weeks, seven row heights. February
  // 2026 begins on a Sunday: four weeks, six row heights (the fifth week framed and empty).
  // Thirteen months on is January 2028 (a Saturday); a month back is November 2026 (a Sunday).
  EXPECT_TRUE(shows({
      {kSundayFirst, {2, 31, 17, 0, 5}},
      {kMondayFirst, {1, 31, 17, 1, 5}},
      {kYearOnly, {6, 31, 0, 0, 6}},
      {kFebruary, {0, 28, 0, 0, 5}},
      {kThirteenOn, {6, 31, 0, 0, 6}},
      {kMonthBack, {0, 30, 0, 0, 5}},
      {kWide, {2, 31, 17, 0, 5}},
  }));
  Image shot = device.Screenshot();
  // Nothing of the wide calendar's grid stands at its left edge, under its background.
  EXPECT_TRUE(Near(shot.At(placed[kWide].topLeft.x + 1, placed[kWide].topLeft.y + 1), kWideBackground));
  EXPECT_TRUE(Near(shot.At(placed[kWide].topLeft.x, placed[kWide].topLeft.y + cells.height + 2), kWallpaper));
  const auto monthAndYear2026 = TitleBand(shot, placed[kSundayFirst], cells);
  const auto monthAlone = TitleBand(shot, placed[kMondayFirst], cells);
  const auto year2026 = TitleBand(shot, placed[kYearOnly], cells);
  const auto january2028 = TitleBand(shot, placed[kThirteenOn], cells);
  for (const auto* band : {&monthAndYear2026, &monthAlone, &year2026, &january2028}) EXPECT_TRUE(Lit(*band));

  // Past midnight, today's cell moves on to Friday the 18th.
  ASSERT_TRUE(SetDeviceClock("2026-12-18T00:00:05Z"));
  EXPECT_TRUE(shows({{kSundayFirst, {2, 31, 18, 0, 5}}, {kMondayFirst, {1, 31, 18, 1, 5}}}));

  // January 2028: the calendar with no offset shows what the one thirteen months on showed, title
  // and all; a month back is December 2027, which begins on a Wednesday.
  ASSERT_TRUE(SetDeviceClock("2028-01-05T10:00:05Z"));
  EXPECT_TRUE(shows({{kSundayFirst, {6, 31, 5, 0, 6}}, {kMonthBack, {3, 31, 0, 0, 5}}}));
  shot = device.Screenshot();
  EXPECT_TRUE(TitleBand(shot, placed[kSundayFirst], cells) == january2028);
  const auto december2027 = TitleBand(shot, placed[kMonthBack], cells);
  const auto year2027 = TitleBand(shot, placed[kYearOnly], cells);
  EXPECT_TRUE(year2027 != year2026);

  // December 2027: month and year read as a month back did in January; the month alone reads as
  // it did a year earlier; the year alone as it did four months earlier.
  ASSERT_TRUE(SetDeviceClock("2027-12-10T10:00:05Z"));
  EXPECT_TRUE(shows({{kSundayFirst, {3, 31, 10, 0, 5}}}));
  shot = device.Screenshot();
  EXPECT_TRUE(TitleBand(shot, placed[kSundayFirst], cells) == december2027);
  EXPECT_TRUE(TitleBand(shot, placed[kSundayFirst], cells) != monthAndYear2026);
  EXPECT_TRUE(TitleBand(shot, placed[kMondayFirst], cells) == monthAlone);
  EXPECT_TRUE(TitleBand(shot, placed[kYearOnly], cells) == year2027);

  // A tap on a day runs the calendar's tap script.
  const POINT day{placed[kSundayFirst].gridLeft + 3 * cells.width + cells.width / 2,
                  static_cast<int>(placed[kSundayFirst].topLeft.y) + 3 * cells.height + cells.height / 2};
  ASSERT_TRUE(device.Tap(day));
  EXPECT_TRUE(WaitFor([&] { return LastPage(device) == "REG_SZ Beta"; })) << LastPage(device);
}

// The calendar's fields after the rect and the z-order, as its dialog leaves them: the default
// font and colours, no pictures, Monday first, the month's title, gridlines on.
Bytes EditedFields(std::uint32_t offset) {
  return Concat({Int32(6), Int32(0), Int32(0xFFFFFF), Int32(0), WireString("Tahoma"), Int32(0x0000FF), Int32(1),
                 WireString(""), WireString(""), Int32(0xFFFFFF), Int32(offset), Byte(1), WireString("cal"), Byte(1),
                 Int32(0), Int32(0), Byte(0)});
}

Bytes FieldsOf(const Bytes& file) { return file.size() > 28 ? Bytes(file.begin() + 28, file.end()) : Bytes{}; }

class CalendarDialogEndToEnd : public ::testing::Test {
 protected:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 640;
  // The dialog's rows, top to bottom.
  enum Row { kFirstDay = 0, kOffset = 3, kName = 4, kGridlines = 5 };
  // Where the calendar is made: a point of the screen and the page.
  static constexpr POINT kWhere{120, 200};
  const std::string file = kDesktop + "0.item";

  // The desktop on a grey page, in author mode when asked, with the calendar's file when given.
  void Start(std::uint8_t authorMode, const Bytes& calendar = {}) {
    ASSERT_TRUE(device.started()) << device.failure();
    RemoveDefaultThemeFiles();
    PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop", authorMode));
    PutFile(kDesktop + "page.dat", PageFile({.wallpaperColour = kWallpaper}));
    if (!calendar.empty()) PutFile(file, calendar);
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
    // A person holds once the page shows: a hold that reaches the desktop while it still loads its
    // theme goes unanswered.
    ASSERT_TRUE(device.ScreenShows([](const Image& shot) { return Near(shot.At(kWidth - 20, kHeight / 2), kWallpaper); }));
  }
  void TearDown() override {
    if (shell.code == 0) device.Close(shell, "MorvixDesktopWindow");
  }

  void TapRow(int row, std::size_t dialogsAfter) {
    ASSERT_TRUE(device.Tap(author_ui::kRowsX, author_ui::RowY(row)));
    ASSERT_TRUE(WaitFor([&] { return author_ui::Visible(device, "Dialog").size() == dialogsAfter; }));
  }
  void EditRow(int row, const std::vector<std::string>& keys) {
    author_ui::EditRow(device, row, keys, kWidth, kHeight);
  }
  // Ends the dialog with Done or Cancel and waits until it is gone.
  void End(bool done) {
    ASSERT_NO_FATAL_FAILURE(author_ui::TapSoftKey(device, done, kWidth, kHeight));
    ASSERT_TRUE(WaitFor([&] { return author_ui::Visible(device, "Dialog").empty(); }));
  }
  void OpenProperties(POINT on) {
    ASSERT_NO_FATAL_FAILURE(author_ui::ChoosePath(device, on, {{author_ui::kItemMenu, author_ui::kPropertiesEntry}}));
    ASSERT_TRUE(WaitFor([&] { return author_ui::Visible(device, "Dialog").size() == 1; }));
  }

  HeadlessDevice device{{.width = kWidth, .height = kHeight, .dpi = 96}};
  CectlResult shell;
};

bool FramesShow(const Image& shot, POINT from) {
  for (int y = from.y; y < from.y + 100; ++y)
    for (int x = from.x; x < from.x + 100; ++x)
      if (Near(shot.At(x, y), kLitEdge)) return true;
  return false;
}

TEST_F(CalendarDialogEndToEnd, AddedThroughThePimMenuWithEveryRowAsTyped) {
  ASSERT_NO_FATAL_FAILURE(Start(1));

  // Add Widget > PIM > Calendar opens the calendar's dialog.
  ASSERT_NO_FATAL_FAILURE(author_ui::ChoosePath(
      device, kWhere, {{author_ui::kAuthorMenu, 0}, {author_ui::kAddWidgetMenu, 1}, {author_ui::kPimMenu, 1}}));
  ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Calendar"); }));
  // Monday from the weekdays' list, an offset of 2, a name and gridlines. The value editor starts
  // with its caret before the text.
  ASSERT_NO_FATAL_FAILURE(TapRow(kFirstDay, 2));
  ASSERT_NO_FATAL_FAILURE(TapRow(1, 1));
  ASSERT_NO_FATAL_FAILURE(EditRow(kOffset, {"delete", "2"}));
  ASSERT_NO_FATAL_FAILURE(EditRow(kName, {"c", "a", "l"}));
  ASSERT_NO_FATAL_FAILURE(TapRow(kGridlines, 1));
  ASSERT_NO_FATAL_FAILURE(End(true));

  ASSERT_TRUE(WaitFor([&] { return FileBytes(file).size() > 28; }));
  const Bytes made = FileBytes(file);
  EXPECT_EQ(Int32(10), Bytes(made.begin(), made.begin() + 4));
  EXPECT_EQ(Concat({Int32(kWhere.x), Int32(kWhere.y - author_ui::kTaskBar)}), Bytes(made.begin() + 8, made.begin() + 16));
  EXPECT_EQ(FieldsOf(made), EditedFields(2));
  // Built at once: its frames show where it was added.
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return FramesShow(shot, kWhere); }));
}

TEST_F(CalendarDialogEndToEnd, LettersForANumberStoreZeroAndCancelKeepsEverything) {
  const std::int32_t left = kWhere.x;
  const std::int32_t top = kWhere.y - author_ui::kTaskBar;
  const Bytes record = Concat({Int32(left), Int32(top), Int32(left), Int32(top), Int32(0), EditedFields(2)});
  ASSERT_NO_FATAL_FAILURE(Start(1, Concat({Int32(10), Framed(record)})));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return FramesShow(shot, kWhere); }));

  // The offset's "2" deleted and "x" typed: stored as 0.
  const POINT inside{kWhere.x + 10, kWhere.y + 10};
  ASSERT_NO_FATAL_FAILURE(OpenProperties(inside));
  ASSERT_NO_FATAL_FAILURE(EditRow(kOffset, {"delete", "x"}));
  ASSERT_NO_FATAL_FAILURE(End(true));
  EXPECT_TRUE(WaitFor([&] { return FieldsOf(FileBytes(file)) == EditedFields(0); }));

  // Cancel keeps the file and the calendar as they were.
  const Bytes saved = FileBytes(file);
  ASSERT_NO_FATAL_FAILURE(OpenProperties(inside));
  ASSERT_NO_FATAL_FAILURE(TapRow(kGridlines, 1));
  ASSERT_NO_FATAL_FAILURE(EditRow(kName, {"x"}));
  ASSERT_NO_FATAL_FAILURE(End(false));
  EXPECT_EQ(FileBytes(file), saved);
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return FramesShow(shot, kWhere); }));
}

}  // namespace
