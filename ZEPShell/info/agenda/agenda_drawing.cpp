// How an agenda paints what its layout placed: the date titles, the entries in the visible band,
// the task boxes and the scroll bar, into a work surface over a copy of what lies beneath.
#include <algorithm>
#include <cstdint>

#include "engine/items/item_host.h"
#include "foundation/dates/date_value.h"
#include "foundation/surfaces/surface.h"
#include "info/agenda/agenda_layout.h"
#include "info/agenda/calendar_text.h"

namespace {

constexpr int kTitleCapacity = 256;
constexpr int kTitleInset = 8;
constexpr int kCompletionGap = 4;
constexpr char16_t kToday[] = u"Today";
constexpr char16_t kTomorrow[] = u"Tomorrow";
constexpr char16_t kNoAppointments[] = u"No appointments";
constexpr UINT kTitleFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
constexpr UINT kTaskFormat = DT_WORDBREAK | DT_NOPREFIX;

// Returns an empty string when GetDateFormat fails, because the buffer starts zeroed.
std::u16string LongDate(const SYSTEMTIME& date) {
  WCHAR text[kTitleCapacity] = {};
  GetDateFormat(LOCALE_SYSTEM_DEFAULT, DATE_LONGDATE, &date, nullptr, text, kTitleCapacity);
  return text;
}

// Takes a whole day number rather than a SYSTEMTIME, so day lists can be titled without keeping
// calendar dates.
std::u16string LongDate(std::int32_t day) {
  SYSTEMTIME date{};
  DecodeDateTime(day, date);
  return LongDate(date);
}

// Both ranges are half open, so touching is not overlapping: an entry with bottom 100 is skipped
// once the band starts at 100.
bool Overlaps(int top, int bottom, int from, int to) { return top < to && bottom > from; }

// Paints a line one pixel high. An empty span or a missing brush draws nothing, so callers may
// pass ends that have crossed when a text leaves no room.
void FillRow(HDC dc, HBRUSH brush, int left, int right, int y) {
  if (right <= left || !brush) return;
  const RECT row{left, y, right, y + 1};
  FillRect(dc, &row, brush);
}

}  // namespace

// Fills the title cache that TitleOf reads while painting. Slot i stands for firstTitleDay_ + i,
// so the base day and the texts have to be renewed together; Layout does this as its last step.
void CalendarText::PrepareTitles() {
  firstTitleDay_ = Today();
  for (std::size_t i = 0; i < titles_.size(); ++i) {
    const std::int32_t day = firstTitleDay_ + static_cast<std::int32_t>(i);
    titles_[i] = i == 0 ? kToday : i == 1 ? kTomorrow : LongDate(day);
  }
  // Left empty without a chosen date, which makes it the blank answer of TitleOf for days outside
  // the cache.
  customTitle_ = customDate ? LongDate(chosenDate) : std::u16string();
}

// Hands out a reference into the cache, valid until PrepareTitles assigns the texts again. With a
// chosen date every day gets that date's title.
const std::u16string& CalendarText::TitleOf(std::int32_t day) const {
  if (customDate) return customTitle_;
  // Subtracted in 64 bits so that a far-off day cannot overflow before the range test.
  const std::int64_t index = std::int64_t{day} - firstTitleDay_;
  if (index >= 0 && index < static_cast<std::int64_t>(titles_.size())) return titles_[static_cast<std::size_t>(index)];
  return customTitle_;
}

// Paints one title strip from top down to titleHeight: first the underline or the half-transparent
// bar, then the text over it, then the side lines of the completion style.
void CalendarText::DrawDayTitle(HDC dc, int x, int top, int right, std::int32_t day) const {
  if (titleStyle == kTitleNone) return;
  RECT title{x, top, right, top + titleHeight};
  // The strip gives up the scroll bar's side, so neither the line nor the title bar runs beneath
  // the bar.
  if (hasScrollBar) {
    if (scrollBarRight) {
      title.right -= BarWidth();
    } else {
      title.left += BarWidth();
    }
  }
  if (titleStyle == kTitleUnderline) FillRow(dc, separatorBrush_.get(), title.left, title.right, title.bottom - 1);
  // The bar picture was made as wide as the whole agenda in Layout; the smaller of both widths
  // cuts it to a strip narrowed by the scroll bar.
  if (titleStyle == kTitleBar && titleBar_.IsLoaded())
    titleBar_.DrawPart(dc, title.left, title.top, std::min(title.right - title.left, titleBar_.Width()),
                       titleBar_.Height(), 0, 0, true);

  const std::u16string& text = TitleOf(day);
  const int inset = foundation::ScalePixels(kTitleInset, Host().Metrics().dpiX);
  // DT_CALCRECT shrinks this rectangle to the text and draws nothing; its width is what the
  // alignment below needs.
  RECT measured{title.left + inset, title.top, title.right - inset, title.bottom};
  dayTitleFont.DrawText(dc, text.c_str(), measured, DT_CALCRECT | kTitleFormat, true);
  const int width = measured.right - measured.left;
  int left = title.left + inset;
  // Centring and right alignment count from the agenda's full width, not from the narrowed strip:
  // with x 0, width 240 and a text of 100, the centred text starts at 70.
  if (titleAlignment == kAlignCenter) left = x + (Width() - width) / 2;
  if (titleAlignment == kAlignRight) left = x + Width() - inset - width;
  RECT area{left, title.top, left + width, title.bottom};
  dayTitleFont.DrawText(dc, text.c_str(), area, kTitleFormat, true);

  // Lines fill the sides that the text leaves free at half height: to the right of a left-aligned
  // title, to the left of a right-aligned one, on both sides of a centred one.
  if (titleStyle == kTitleCompletion) {
    const int middle = title.top + (titleHeight - 1) / 2;
    const int gap = foundation::ScalePixels(kCompletionGap, Host().Metrics().dpiX);
    if (titleAlignment != kAlignRight) FillRow(dc, separatorBrush_.get(), left + width + gap, x + Width(), middle);
    if (titleAlignment != kAlignLeft) FillRow(dc, separatorBrush_.get(), x, left - gap, middle);
  }
}

// Entry rectangles are in content coordinates; y - scrollPos moves them onto the surface. The
// title goes directly above the first line, into the step that PlaceAppointment left there.
void CalendarText::DrawAppointment(HDC dc, const AgendaAppointmentView& entry, int x, int y, bool opensDay) const {
  if (opensDay) DrawDayTitle(dc, x, y - scrollPos + FirstLineTop(entry) - titleHeight, x + Width(), entry.record.day);
  DrawAppointmentTexts(dc, entry, AppointmentFonts{timeFont, subjectFont, locationFont}, appointmentStyle, x,
                       y - scrollPos);
}

// Text and box are centred separately in their row, so the higher of the two tops marks where the
// title has to end.
void CalendarText::DrawTask(HDC dc, const AgendaTaskView& entry, int x, int y, bool opensDay) const {
  const int dy = y - scrollPos;
  if (opensDay)
    DrawDayTitle(dc, x, dy + std::min(entry.textRect.top, entry.boxRect.top) - titleHeight, x + Width(), entry.record.day);
  const Font& font = Overdue(entry) ? overdueFont : taskFont;
  RECT area{entry.textRect.left + x, entry.textRect.top + dy, entry.textRect.right + x, entry.textRect.bottom + dy};
  font.DrawText(dc, entry.record.subject.c_str(), area, kTaskFormat, true);
  images[kCheckBox].Draw(dc, entry.boxRect.left + x, entry.boxRect.top + dy, true);
}

// Paints the entries that touch the visible band and returns how many there are in all, scrolled
// out or not. Draw relies on this to tell an empty agenda from one scrolled past its entries.
int CalendarText::DrawEntries(HDC dc, int x, int y, int width, int height) {
  int counted = 0;
  const double now = NowValue();
  const int days = ShownDays();
  for (int i = 0; i < days; ++i) {
    // Shared by appointments and tasks, so a day gets one title, drawn with its first remaining
    // entry.
    bool opensDay = true;
    if (showAppointments) {
      for (const AgendaAppointmentView& entry : appointmentEntries[static_cast<std::size_t>(i)]) {
        // Tested again at each paint, as an appointment may have ended since Layout placed it; its
        // room stays blank until the next Layout.
        if (HasEnded(entry.record, now)) continue;
        ++counted;
        int top = 0;
        int bottom = 0;
        EntryBand(entry, top, bottom);
        if (Overlaps(top, bottom, scrollPos, scrollPos + height)) DrawAppointment(dc, entry, x, y, opensDay);
        // Cleared even when the entry lies outside the band; otherwise the title would move to the
        // first visible entry in the middle of a day.
        opensDay = false;
      }
    }
    if (showTasks) {
      for (const AgendaTaskView& task : taskEntries[static_cast<std::size_t>(i)]) {
        ++counted;
        if (Overlaps(task.textRect.top, task.textRect.bottom, scrollPos, scrollPos + height))
          DrawTask(dc, task, x, y, opensDay);
        opensDay = false;
      }
    }
  }
  if (hasScrollBar && images[kThumbMiddle].Height() > 0) DrawScrollBar(dc, width, height);
  return counted;
}

// Besides painting, this stores thumbLength and thumbPos, which BeginCapture compares with the pen
// position. Both are measured along the track, without the up arrow.
void CalendarText::DrawScrollBar(HDC dc, int width, int height) {
  const DibImage& up = images[kUpArrow];
  const DibImage& down = images[kDownArrow];
  const DibImage& middle = images[kThumbMiddle];
  const DibImage& top = images[kThumbTop];
  const DibImage& bottom = images[kThumbBottom];
  const int barLeft = scrollBarRight ? width - middle.Width() : 0;
  up.Draw(dc, scrollBarRight ? width - up.Width() : 0, 0, true);
  down.Draw(dc, scrollBarRight ? width - down.Width() : 0, height - down.Height(), true);

  const int track = height - up.Height() - down.Height();
  // Guards the divisions below against empty content and skips the thumb when the arrows use up
  // the height.
  if (track <= 0 || contentHeight <= 0) return;
  // The thumb is to the track as the view is to the content. With height 200, track 180 and
  // content 600 its length is 60; at the furthest scroll position, 400, thumbPos is 120, and 120 +
  // 60 ends exactly at the track's end. The 64-bit products avoid overflow.
  thumbLength = static_cast<std::int32_t>(std::int64_t{height} * track / contentHeight);
  thumbPos = static_cast<std::int32_t>(std::int64_t{track} * scrollPos / contentHeight);
  const int thumbTop = up.Height() + thumbPos;
  const int bottomTop = thumbTop + thumbLength - bottom.Height();
  const int gapTop = thumbTop + top.Height();
  // When the two end pieces already meet or overlap, there is no middle to fill.
  if (bottomTop > gapTop && middle.Height() > 0) {
    if (tileMiddle) {
      // The last tile is cut to the rows that remain, so it does not run past the bottom piece's
      // top.
      for (int rowTop = gapTop; rowTop < bottomTop; rowTop += middle.Height())
        middle.DrawPart(dc, barLeft, rowTop, middle.Width(), std::min(middle.Height(), bottomTop - rowTop), 0, 0, true);
    } else {
      middle.DrawStretched(dc, barLeft, gapTop, middle.Width(), bottomTop - gapTop, 0, 0, middle.Width(),
                           middle.Height(), true);
    }
  }
  top.Draw(dc, barLeft, thumbTop, true);
  bottom.Draw(dc, barLeft, bottomTop, true);
}

// Composes everything off screen at origin 0, 0 and copies it back in one step, so the target does
// not show half-drawn states.
void CalendarText::Draw(Surface* target) {
  if (!target || !target->dc) return;
  const int width = std::min(Width(), MostExtent());
  const int height = std::min(Height(), MostExtent());
  if (width <= 0 || height <= 0) return;
  const HDC dc = KeptSurface(work_, width, height).dc;
  // The background is fetched first because texts and pictures are drawn transparently over it.
  BitBlt(dc, 0, 0, width, height, target->dc, rect.left, rect.top, SRCCOPY);

  if (DrawEntries(dc, 0, 0, width, height) == 0) {
    const bool titled = customDate && titleStyle != kTitleNone;
    SIZE extent{0, 0};
    subjectFont.GetTextExtent(kNoAppointments, extent);
    if (autoSize) {
      // This changes the agenda's own size after width and height were taken for the work surface.
      // The final copy therefore takes the smaller values: a surface 240 wide with a text of 90
      // copies 90 columns.
      if (!customDate) rect.right = rect.left + extent.cx;
      rect.bottom = rect.top + extent.cy + (titled ? titleHeight : 0);
    }
    const int left = titled ? foundation::ScalePixels(kTitleInset, Host().Metrics().dpiX) : 0;
    const int top = titled ? titleHeight : 0;
    RECT area{left, top, width, height};
    subjectFont.DrawText(dc, kNoAppointments, area, DT_SINGLELINE | DT_NOPREFIX, true);
    // An empty day has no first entry to bring its title, so the title is drawn here. DrawDayTitle
    // itself returns at once when titles are off.
    if (customDate) DrawDayTitle(dc, 0, 0, Width(), DayNumber(EncodeDate(chosenDate.wYear, chosenDate.wMonth, chosenDate.wDay)));
  }
  BitBlt(target->dc, rect.left, rect.top, std::min(width, Width()), std::min(height, Height()), dc, 0, 0, SRCCOPY);
}
