// How a Calendar paints what its last rebuild laid out: the background, the title, the day
// numbers in their colours and the gridlines.
#include <optional>

#include "foundation/handles/gdi_handles.h"
#include "foundation/surfaces/surface.h"
#include "info/calendar/calendar.h"

namespace {

constexpr UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
// A cell's frame: lit from the top left, shaded at the bottom right.
constexpr COLORREF kLitEdge = 0xDEDEDE;
constexpr COLORREF kShadedEdge = 0x000000;

// A day number in decimal, without building a string in the paint loop.
struct DayText {
  explicit DayText(int day) {
    WCHAR* at = text;
    if (day >= 10) *at++ = static_cast<WCHAR>(u'0' + day / 10);
    *at = static_cast<WCHAR>(u'0' + day % 10);
  }
  WCHAR text[3] = {};
};

class CellFramer {
 public:
  explicit CellFramer(HDC dc) : dc_(dc), lit_(CreateSolidBrush(kLitEdge)), shaded_(CreateSolidBrush(kShadedEdge)) {}

  // One pixel wide edges on the cell's own first and last rows and columns.
  void Frame(const RECT& cell) const {
    Fill(RECT{cell.left, cell.top, cell.right, cell.top + 1}, lit_.get());
    Fill(RECT{cell.left, cell.top, cell.left + 1, cell.bottom}, lit_.get());
    Fill(RECT{cell.left, cell.bottom - 1, cell.right, cell.bottom}, shaded_.get());
    Fill(RECT{cell.right - 1, cell.top, cell.right, cell.bottom}, shaded_.get());
  }

 private:
  void Fill(const RECT& area, HBRUSH brush) const { FillRect(dc_, &area, brush); }

  HDC dc_;
  foundation::UniqueBrush lit_;
  foundation::UniqueBrush shaded_;
};

}  // namespace

void Calendar::Draw(Surface* surface) {
  if (!surface) return;
  const HDC dc = surface->dc;
  if (background_.IsLoaded()) background_.Draw(dc, rect.left, rect.top, true);

  const CalendarFrame frame = Frame();
  if (frame.titled && !title.empty()) {
    RECT band = ResizedRect(rect, SIZE{rect.right - rect.left, numberExtent_.cy});
    font.DrawText(dc, title.c_str(), band, kCentredLine, true);
  }
  if (!frame.cell.Usable()) return;

  const COLORREF ownColour = font.textColor;
  const bool markToday = ShowsCurrentMonth();
  std::optional<CellFramer> framer;
  if (showGridlines) framer.emplace(dc);
  for (int row = 0; row < kWeekRows; ++row) {
    for (int column = 0; column < kWeekdayColumns; ++column) {
      const RECT cell = frame.CellRect(column, row);
      // Cells pushed to the edge of the coordinate range by absurd spacings have no pixels.
      if (cell.right <= cell.left || cell.bottom <= cell.top) continue;
      if (const int day = grid[CellIndex(column, row)]; day != 0) {
        if (markToday && day == shownDate.wDay) {
          font.textColor = static_cast<COLORREF>(todayColour);
        } else if (IsWeekendColumn(column, firstDayOfWeek)) {
          font.textColor = static_cast<COLORREF>(weekendColour);
        } else {
          font.textColor = ownColour;
        }
        const DayText number(day);
        RECT area = cell;
        font.DrawText(dc, number.text, area, kCentredLine, true);
      }
      if (framer && frame.CellInside(cell)) framer->Frame(cell);
    }
  }
  font.textColor = ownColour;
}
