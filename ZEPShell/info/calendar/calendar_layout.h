// The month calendar's layout as plain functions of the date and the calendar's fields: which month
// is shown, where each day stands in the grid, the item's size, where each cell is drawn and which
// cell lies under a point. The item keeps their results; its drawing only reads them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <windows.h>

inline constexpr int kWeekdayColumns = 7;
inline constexpr int kWeekRows = 6;

// The day numbers by column (weekday position) and row (week), stored column after column; 0 is
// an empty cell.
using DayGrid = std::array<std::uint8_t, kWeekdayColumns * kWeekRows>;

constexpr std::size_t CellIndex(int column, int row) {
  return static_cast<std::size_t>(column * kWeekRows + row);
}

// Any number taken as a weekday, 0 Sunday to 6 Saturday.
int WeekdayOf(std::int64_t number);

struct ShownMonth {
  int year = 0;
  int month = 0;
  int day = 0;
  int dayOfWeek = 0;  // of `day`, 0 = Sunday

  bool SameDate(const SYSTEMTIME& date) const {
    return date.wYear == year && date.wMonth == month && date.wDay == day;
  }
};

// The month `months` away from today's, with today's day lowered to that month's length. A month
// before year 1 or after year 9999 stays at the nearest month of those years.
ShownMonth MonthAway(const SYSTEMTIME& today, std::int64_t months);

struct MonthLayout {
  DayGrid days{};
  // The row in which a day after the last one would go.
  int nextRow = 0;
};

// The days of the month placed from the column of its first weekday on, a row per week.
MonthLayout LayOutMonth(int year, int month, int firstDayOfWeek);

// The date picture of the title: "MMMM", "MMMM yyyy", "yyyy" or none.
std::u16string_view TitlePicture(bool showMonth, bool showYear);

// Whether the column shows Saturdays or Sundays.
bool IsWeekendColumn(int column, int firstDayOfWeek);

// One cell: the extent of "30" with the spacings on both sides. A cell 0 or less wide or high
// holds nothing: no cell is drawn or hit.
struct CellSize {
  std::int64_t width = 0;
  std::int64_t height = 0;

  static CellSize Of(SIZE textExtent, std::int32_t horizontalSpacing, std::int32_t verticalSpacing);
  bool Usable() const { return width > 0 && height > 0; }
};

// The item's size: the title row, the rows up to `nextRow` and one more, or the background's
// size where it is larger; never negative, and never beyond any screen by more than a wide margin.
SIZE CalendarExtent(CellSize cell, int nextRow, SIZE background);

// The rectangle with its top-left kept and the size given, its far edges held within the int32 range.
RECT ResizedRect(const RECT& rect, SIZE size);

// The geometry of a laid out calendar, in the item rectangle's coordinates.
struct CalendarFrame {
  RECT item{};
  CellSize cell;
  bool titled = false;

  // The top of the first week: below one row height of title when there is a title.
  std::int64_t GridTop() const;
  // The cell drawn at (column, row): the grid centred across the item.
  RECT CellRect(int column, int row) const;
  // Whether the cell lies wholly inside the item.
  bool CellInside(const RECT& cell) const;
  // The (column, row) under a point, columns counted from the item's left edge; none above the
  // grid, outside the six weeks and seven weekdays, or when cells are unusable.
  std::optional<POINT> CellAt(int x, int y) const;
};
