/*
 * Checks the layout functions against tables of dates, sizes and points worked out by hand. The
 * functions depend on their arguments alone, so no calendar, window or file is needed, and the
 * shared fixture lends only its Date helper. Each table loop puts its case into a SCOPED_TRACE, so
 * that a failure tells which row broke. The rows gather at the edges: short months, the first and
 * last year, weekdays outside the week, and the pixels on either side of a cell border.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "calendar_fixture.h"
#include "info/calendar/calendar_layout.h"

namespace {

using calendar_tests::Date;

// Where the days of a month stand: the column of the 1st, how many days follow it, and the
// rows the item is sized for.
struct MonthCase {
  // Shown with a failure, to tell the cases apart.
  const char* what;
  // firstDayOfWeek counts from 0, Sunday; values outside 0 to 6 are allowed and wrap round the
  // week.
  int year, month, firstDayOfWeek;
  int firstColumn, length, nextRow;
};

TEST(CalendarLayout, DaysFollowEachOtherFromTheColumnOfTheFirstWeekday) {
  const MonthCase cases[] = {
      // 1 August 2026 is a Saturday: with Sunday first, 31 days fill six rows.
      {"31 days from the last column", 2026, 8, 0, 6, 31, 5},
      // 1 February 2026 is a Sunday: 28 days fill exactly four rows.
      {"February in four rows", 2026, 2, 0, 0, 28, 4},
      {"the same February, Monday first", 2026, 2, 1, 6, 28, 4},
      {"leap February", 2024, 2, 0, 4, 29, 4},       // 1 February 2024: Thursday
      {"century without leap day", 2100, 2, 0, 1, 28, 4},  // 1 February 2100: Monday
      {"four-hundredth year leaps", 2000, 2, 0, 2, 29, 4},  // 1 February 2000: Tuesday
      {"December, Monday first", 2026, 12, 1, 1, 31, 4},  // 1 December 2026: Tuesday
      {"Saturday first", 2026, 12, 6, 3, 31, 4},
      {"30 days from the last column", 2023, 4, 0, 6, 30, 5},  // 1 April 2023: Saturday
      {"first weekday beyond Saturday", 2026, 12, 8, 1, 31, 4},
      {"negative first weekday", 2026, 12, -1, 3, 31, 4},
      {"first month of the years", 1, 1, 0, 1, 31, 4},   // 1 January of year 1: Monday
      {"last month of the years", 9999, 12, 0, 3, 31, 4},  // 1 December 9999: Wednesday
  };
  for (const MonthCase& c : cases) {
    SCOPED_TRACE(c.what);
    const MonthLayout layout = LayOutMonth(c.year, c.month, c.firstDayOfWeek);
    // Starts with every cell 0, so comparing whole grids also proves that the cells before the 1st
    // and after the last day stay empty.
    DayGrid expected{};
    for (int day = 1; day <= c.length; ++day) {
      // For August 2026 the 1st is at position 6, column 6 of row 0, and the 31st at position 36,
      // column 1 of row 5.
      const int position = c.firstColumn + day - 1;
      expected[CellIndex(position % 7, position / 7)] = static_cast<std::uint8_t>(day);
    }
    EXPECT_EQ(layout.days, expected);
    // Taken from the table rather than computed: August 2026 ends before position 37, and 37 / 7
    // is 5.
    EXPECT_EQ(layout.nextRow, c.nextRow);
  }
}

TEST(CalendarLayout, CellsAreStoredColumnAfterColumn) {
  // 1 February 2026, a Sunday, in column 0 of row 0; the 2nd in column 1; the 8th below the 1st.
  const MonthLayout layout = LayOutMonth(2026, 2, 0);
  EXPECT_EQ(layout.days[0], 1);
  EXPECT_EQ(layout.days[1], 8);
  // Index 6 is 1 * 6 + 0: each column takes six places, so column 1 begins here.
  EXPECT_EQ(layout.days[6], 2);
  // The last place, column 6 of row 5; the 28 days end in row 3.
  EXPECT_EQ(layout.days[41], 0);
}

TEST(CalendarLayout, MonthAwayCrossesYearsAndKeepsTheDayInTheMonth) {
  // The largest distance there is. The smallest is written -kFar - 1, as negating it directly
  // would not fit the type. Both would overflow the month sum if MonthAway did not cap them first.
  constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max();
  // Two months on from November 9999 would be January 10000, so the result stays in December 9999,
  // and two back from February of year 1 stays in January. The day is still fitted to the month
  // reached: 31 March one month back becomes 28 February.
  const struct {
    const char* what;
    SYSTEMTIME today;
    std::int64_t months;
    int year, month, day, dayOfWeek;
  } cases[] = {
      {"this month", Date(2026, 12, 17), 0, 2026, 12, 17, 4},
      {"back across the year's start", Date(2026, 1, 15), -1, 2025, 12, 15, 1},
      {"thirteen on from December", Date(2026, 12, 31), 13, 2028, 1, 31, 1},
      {"a year back exactly", Date(2026, 3, 10), -12, 2025, 3, 10, 1},
      {"two years and one month back", Date(2026, 1, 10), -25, 2023, 12, 10, 0},
      {"the 31st in a short month", Date(2026, 3, 31), -1, 2026, 2, 28, 6},
      {"the 31st in a leap February", Date(2024, 1, 31), 1, 2024, 2, 29, 4},
      {"the 31st in a century February", Date(2100, 1, 31), 1, 2100, 2, 28, 0},
      {"the 31st in a thirty-day month", Date(2026, 5, 31), 1, 2026, 6, 30, 2},
      {"past the last year", Date(9999, 11, 30), 2, 9999, 12, 30, 4},
      {"before the first year", Date(1, 2, 3), -2, 1, 1, 3, 3},
      {"as far on as can be", Date(2026, 12, 31), kFar, 9999, 12, 31, 5},
      {"as far back as can be", Date(2026, 12, 31), -kFar - 1, 1, 1, 31, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ShownMonth shown = MonthAway(c.today, c.months);
    EXPECT_EQ(shown.year, c.year);
    EXPECT_EQ(shown.month, c.month);
    EXPECT_EQ(shown.day, c.day);
    // The weekday belongs to the lowered day: for 28 February 2026 it is 6, Saturday, whatever
    // weekday 31 March was.
    EXPECT_EQ(shown.dayOfWeek, c.dayOfWeek);
  }
}

TEST(CalendarLayout, WeekendColumnsFollowTheFirstWeekday) {
  const struct {
    int firstDayOfWeek;
    int saturday, sunday;
  } cases[] = {{0, 6, 0}, {1, 5, 6}, {3, 3, 4}, {6, 0, 1}, {7, 6, 0}, {-6, 5, 6}};
  // The last two rows wrap: 7 acts as 0, Sunday first, and -6 as 1, Monday first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstDayOfWeek);
    // Trying all seven columns also catches a weekday wrongly taken for a weekend.
    for (int column = 0; column < 7; ++column)
      EXPECT_EQ(IsWeekendColumn(column, c.firstDayOfWeek), column == c.saturday || column == c.sunday) << column;
  }
}

TEST(CalendarLayout, TitlePictureNamesWhatIsShown) {
  EXPECT_EQ(TitlePicture(true, false), u"MMMM");
  EXPECT_EQ(TitlePicture(true, true), u"MMMM yyyy");
  EXPECT_EQ(TitlePicture(false, true), u"yyyy");
  EXPECT_EQ(TitlePicture(false, false), u"");
}

TEST(CalendarLayout, ExtentCountsTheTitleRowAndTheBackground) {
  // Text of 14 x 10 with spacings 3 and 2 makes a cell of 20 x 14, so the width is 7 * 20 = 140
  // and the height (5 + 2) * 14 = 98. A horizontal spacing of -7 takes the 14 down to 0. The
  // background competes with the grid in each direction separately.
  const struct {
    const char* what;
    SIZE text;
    std::int32_t horizontal, vertical;
    int nextRow;
    SIZE background, extent;
  } cases[] = {
      {"six weeks: seven row heights", {14, 10}, 3, 2, 5, {0, 0}, {140, 98}},
      {"four weeks: six row heights", {14, 10}, 0, 0, 4, {0, 0}, {98, 60}},
      {"a wider background", {14, 10}, 0, 0, 4, {300, 20}, {300, 60}},
      {"a taller background", {14, 10}, 0, 0, 4, {50, 200}, {98, 200}},
      {"cells spaced away to nothing", {14, 10}, -7, -5, 5, {0, 0}, {0, 0}},
      {"no cells, a background", {14, 10}, -9, -9, 5, {40, 30}, {40, 30}},
      {"spacings beyond any screen", {14, 10}, 2147483647, 2147483647, 5, {0, 0}, {1 << 20, 1 << 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SIZE extent = CalendarExtent(CellSize::Of(c.text, c.horizontal, c.vertical), c.nextRow, c.background);
    EXPECT_EQ(extent.cx, c.extent.cx);
    EXPECT_EQ(extent.cy, c.extent.cy);
  }
  // The right edge would pass the int32 range and is held at its end, while the bottom is 5 + 7 =
  // 12. The old right and bottom play no part.
  const RECT moved = ResizedRect(RECT{2147483000, 5, 0, 0}, SIZE{2147483647, 7});
  EXPECT_EQ(moved.right, 2147483647);
  EXPECT_EQ(moved.bottom, 12);
}

TEST(CalendarLayout, CellUnderAPointCountsFromTheItemsEdges) {
  // Cells of 20 x 10 under a title row, in an item at (10, 20) as wide as the grid, or as a
  // 300-pixel background.
  const CalendarFrame titled{RECT{10, 20, 150, 90}, CellSize{20, 10}, true};
  // Without a title the first week starts at the item's own top, y = 20 instead of 30.
  const CalendarFrame untitled{RECT{10, 20, 150, 90}, CellSize{20, 10}, false};
  const CalendarFrame wide{RECT{10, 20, 310, 90}, CellSize{20, 10}, true};
  // The cell width of 0 must be turned away before anything is divided by it.
  const CalendarFrame spacedAway{RECT{10, 20, 10, 20}, CellSize{0, 10}, true};
  // The titled grid covers x from 10 up to but not including 150 and y from 30 up to but not
  // including 90. At (149, 89) the column is 139 / 20 = 6 and the row 59 / 10 = 5. At x = 9 the
  // distance is -1, which rounds down to column -1 and so hits nothing.
  const struct {
    const char* what;
    // A reference is enough, as the frames are declared before the table and outlive it.
    const CalendarFrame& frame;
    int x, y;
    std::optional<POINT> cell;
  } cases[] = {
      {"the title band", titled, 80, 25, std::nullopt},
      {"the title band's last row", titled, 80, 29, std::nullopt},
      {"the first cell's first pixel", titled, 10, 30, POINT{0, 0}},
      {"the first cell's last pixel", titled, 29, 39, POINT{0, 0}},
      {"the next column", titled, 30, 39, POINT{1, 0}},
      {"the next row", titled, 29, 40, POINT{0, 1}},
      {"the last cell's last pixel", titled, 149, 89, POINT{6, 5}},
      {"right of the grid", titled, 150, 50, std::nullopt},
      {"below the six weeks", titled, 50, 90, std::nullopt},
      {"just left of the item", titled, 9, 50, std::nullopt},
      {"far left of the item", titled, -30, 50, std::nullopt},
      {"above the item", titled, 50, 0, std::nullopt},
      {"no title: the top row is a week", untitled, 10, 20, POINT{0, 0}},
      {"a wide background: counted from the item's left", wide, 25, 30, POINT{0, 0}},
      {"a wide background: past seven columns", wide, 150, 30, std::nullopt},
      {"cells of no width", spacedAway, 10, 30, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<POINT> cell = c.frame.CellAt(c.x, c.y);
    // Stops the test here on a mismatch, since the lines below read both values.
    ASSERT_EQ(cell.has_value(), c.cell.has_value());
    if (cell) {
      EXPECT_EQ(cell->x, c.cell->x);
      EXPECT_EQ(cell->y, c.cell->y);
    }
  }
}

TEST(CalendarLayout, DrawnGridIsCentredAcrossAWideItem) {
  const CalendarFrame wide{RECT{10, 20, 310, 90}, CellSize{20, 10}, true};
  const RECT first = wide.CellRect(0, 0);
  // The item is 300 wide and the grid 140, which leaves 80 on each side and puts the first cell at
  // x = 90.
  EXPECT_EQ(first.left, 10 + (300 - 140) / 2);
  EXPECT_EQ(first.top, 30);
  EXPECT_EQ(first.right - first.left, 20);
  const RECT last = wide.CellRect(6, 5);
  EXPECT_EQ(last.right, 10 + 80 + 140);
  // Six rows of 10 below the grid's top at 30 end exactly on the item's bottom; a cell that
  // touches the edge still counts as inside.
  EXPECT_EQ(last.bottom, 90);
  EXPECT_TRUE(wide.CellInside(last));
  // Ten pixels shorter: row 5 would span 80 to 90 and falls outside, while row 4 ends at 80 and
  // just fits.
  const CalendarFrame shortItem{RECT{10, 20, 150, 80}, CellSize{20, 10}, true};
  EXPECT_FALSE(shortItem.CellInside(shortItem.CellRect(0, 5)));
  EXPECT_TRUE(shortItem.CellInside(shortItem.CellRect(6, 4)));
}

}  // namespace
