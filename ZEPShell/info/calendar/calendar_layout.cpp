/*
 * Works out the month grid and its geometry from the arguments alone, with no state kept between
 * calls. MonthAway picks the month, LayOutMonth places its days, and the row count it returns lets
 * CalendarExtent size the item. CalendarFrame then turns cells into rectangles and points back
 * into cells. Sums are made in 64 bits and narrowed only once clamped or saturated.
 */
#include "info/calendar/calendar_layout.h"

#include <algorithm>
#include <limits>

#include "foundation/dates/date_value.h"
#include "foundation/drawing/saturated.h"

namespace {

using foundation::Saturated;

constexpr std::int64_t kFirstMonth = 1 * 12;         // January of year 1, counted in months
constexpr std::int64_t kLastMonth = 9999 * 12 + 11;  // December of year 9999
// Further than this from any month of those years, a distance changes nothing: the month stays
// at the nearest end. Capping it keeps the sums below far from overflowing.
constexpr std::int64_t kFarthest = kLastMonth + 1;
// Larger than any screen, and far enough from the int32 limits that whoever adds offsets and
// margins to the item's rectangle stays inside them.
constexpr std::int64_t kLargestExtent = 1 << 20;

// Division rounding towards minus infinity, so that a point left of the item is not column 0.
std::int64_t FloorDivide(std::int64_t numerator, std::int64_t denominator) {
  // C++ division drops the fraction towards zero: -1 / 20 is 0 with remainder -1, and the
  // correction makes it -1. An exact -40 / 20 stays -2.
  const std::int64_t quotient = numerator / denominator;
  return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

}  // namespace

// The remainder of a negative number is not positive in C++, hence the second step: -1 gives 6, -6
// gives 1.
int WeekdayOf(std::int64_t number) { return static_cast<int>(((number % 7) + 7) % 7); }

ShownMonth MonthAway(const SYSTEMTIME& today, std::int64_t months) {
  const std::int64_t distance = std::clamp(months, -kFarthest, kFarthest);
  // December 2026 is 2026 * 12 + 11 = 24323; 13 months on is 24336, which divides into year 2028
  // and month index 0, January.
  const std::int64_t index =
      std::clamp(std::int64_t{today.wYear} * 12 + (std::int64_t{today.wMonth} - 1) + distance, kFirstMonth, kLastMonth);
  ShownMonth shown;
  shown.year = static_cast<int>(index / 12);
  shown.month = static_cast<int>(index % 12) + 1;
  shown.day = std::clamp<int>(today.wDay, 1, DaysInMonth(shown.month, shown.year));
  shown.dayOfWeek = DayOfWeek(EncodeDate(shown.year, shown.month, shown.day));
  return shown;
}

MonthLayout LayOutMonth(int year, int month, int firstDayOfWeek) {
  MonthLayout layout;
  const int firstWeekday = DayOfWeek(EncodeDate(year, month, 1));
  // The first day's column: a Tuesday (2) with Saturday first (6) gives -4, so column 3. At most 6
  // + 31 = 37 positions are used, within the grid's 42 cells.
  int position = WeekdayOf(std::int64_t{firstWeekday} - firstDayOfWeek);
  const int length = DaysInMonth(month, year);
  for (int day = 1; day <= length; ++day, ++position)
    layout.days[CellIndex(position % kWeekdayColumns, position / kWeekdayColumns)] = static_cast<std::uint8_t>(day);
  // The position is now one past the last day, so 28 days from column 0 give row 4, a row that
  // holds no day.
  layout.nextRow = position / kWeekdayColumns;
  return layout;
}

std::u16string_view TitlePicture(bool showMonth, bool showYear) {
  if (showMonth) return showYear ? u"MMMM yyyy" : u"MMMM";
  return showYear ? u"yyyy" : u"";
}

bool IsWeekendColumn(int column, int firstDayOfWeek) {
  const int first = WeekdayOf(firstDayOfWeek);
  const int saturday = 6 - first;
  // With Sunday first, 7 - first would be 7, a column that does not exist.
  const int sunday = first == 0 ? 0 : 7 - first;
  return column == saturday || column == sunday;
}

CellSize CellSize::Of(SIZE textExtent, std::int32_t horizontalSpacing, std::int32_t verticalSpacing) {
  return CellSize{std::int64_t{textExtent.cx} + 2 * std::int64_t{horizontalSpacing},
                  std::int64_t{textExtent.cy} + 2 * std::int64_t{verticalSpacing}};
}

SIZE CalendarExtent(CellSize cell, int nextRow, SIZE background) {
  // Negative spacings can make a cell's width negative; the 0 in the list keeps the item from
  // turning inside out.
  const std::int64_t width = std::max({kWeekdayColumns * cell.width, std::int64_t{background.cx}, std::int64_t{0}});
  const std::int64_t height =
      std::max({cell.height * (std::int64_t{nextRow} + 2), std::int64_t{background.cy}, std::int64_t{0}});
  return SIZE{static_cast<LONG>(std::min(width, kLargestExtent)), static_cast<LONG>(std::min(height, kLargestExtent))};
}

RECT ResizedRect(const RECT& rect, SIZE size) {
  return RECT{rect.left, rect.top, Saturated(std::int64_t{rect.left} + size.cx),
              Saturated(std::int64_t{rect.top} + size.cy)};
}

std::int64_t CalendarFrame::GridTop() const { return item.top + (titled ? cell.height : 0); }

RECT CalendarFrame::CellRect(int column, int row) const {
  const std::int64_t itemWidth = std::int64_t{item.right} - item.left;
  const std::int64_t x = item.left + (itemWidth - kWeekdayColumns * cell.width) / 2 + column * cell.width;
  const std::int64_t y = GridTop() + row * cell.height;
  return RECT{Saturated(x), Saturated(y), Saturated(x + cell.width), Saturated(y + cell.height)};
}

bool CalendarFrame::CellInside(const RECT& cell) const {
  return cell.left >= item.left && cell.top >= item.top && cell.right <= item.right && cell.bottom <= item.bottom;
}

std::optional<POINT> CalendarFrame::CellAt(int x, int y) const {
  // Also keeps the divisions below from dividing by zero.
  if (!cell.Usable()) return std::nullopt;
  const std::int64_t top = GridTop();
  if (y < top) return std::nullopt;
  const std::int64_t column = FloorDivide(std::int64_t{x} - item.left, cell.width);
  // Plain division is enough here, since y is not above the grid's top.
  const std::int64_t row = (y - top) / cell.height;
  if (column < 0 || column >= kWeekdayColumns || row >= kWeekRows) return std::nullopt;
  return POINT{static_cast<LONG>(column), static_cast<LONG>(row)};
}
