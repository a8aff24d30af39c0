/*
 * Measures an appointment's time, subject and location into rectangles stacked down the agenda's
 * content, and later draws the same texts at those places. Placing has to come first: it stores
 * both the rectangles and the composed time and location texts, and drawing merely shifts them by
 * an offset. The style number decides whether the subject stands beside or below the time and
 * whether a location appears, so both passes need the same style. The band and first-line helpers
 * read the stored rectangles for painting and hit testing.
 */
#include "info/agenda/agenda_layout.h"

#include <algorithm>

#include "foundation/dates/date_value.h"

namespace {

constexpr int kTimeCapacity = 20;
constexpr int kMeasureDepth = 2000;
constexpr int kBesideGap = 5;
constexpr UINT kMeasure = DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX;
constexpr UINT kDraw = DT_WORDBREAK | DT_NOPREFIX;

// Returns the area that the wrapped text takes up: DT_CALCRECT adjusts the rectangle without
// drawing, so its bottom gives the next free row.
RECT Measure(HDC dc, const Font& font, const std::u16string& text, int x, int y, int right) {
  RECT area{x, y, right, y + kMeasureDepth};
  font.DrawText(dc, text.c_str(), area, kMeasure, true);
  return area;
}

// An all-zero rectangle marks a text that was not placed; PlaceAppointment resets all three to
// that state before it starts.
bool Placed(const RECT& r) { return r.left != 0 || r.top != 0 || r.right != 0 || r.bottom != 0; }

// Draws two pixels wider than placed, which leaves some slack where the rectangle was fitted
// tightly to the measured text.
void DrawIn(HDC dc, const Font& font, const std::u16string& text, const RECT& placed, int dx, int dy) {
  RECT area{placed.left + dx, placed.top + dy, placed.right + dx + 2, placed.bottom + dy};
  font.DrawText(dc, text.c_str(), area, kDraw, true);
}

std::u16string Bracketed(const std::u16string& location) { return u"(" + location + u")"; }

}  // namespace

// Gives hours and minutes in the system's format, or an empty text when formatting fails.
std::u16string AppointmentTimeText(double value) {
  SYSTEMTIME time{};
  DecodeDateTime(value, time);
  WCHAR text[kTimeCapacity] = {};
  GetTimeFormat(LOCALE_SYSTEM_DEFAULT, TIME_NOSECONDS, &time, nullptr, text, kTimeCapacity);
  return text;
}

// Styles 0 and 3 put the subject below the time.
bool SubjectBesideTime(int style) { return style != 0 && style != 3; }
bool ShowsLocation(int style) { return style >= 0 && style <= 2; }
// An end equal to now still counts as running, and all-day entries do not end by the clock.
bool HasEnded(const AppointmentRecord& record, double now) { return !record.allDay && record.end < now; }

// An appointment over several days shows the part that belongs to the listed day: from 14:00 on
// day 10 to 09:00 on day 12 it gives "14:00-", then "-", then "-09:00". Within one day, styles 1
// and 4 show just the start.
std::u16string AppointmentTimeRange(const AgendaAppointmentView& entry, int style) {
  const std::int32_t startDay = DayNumber(entry.record.start);
  const std::int32_t endDay = DayNumber(entry.record.end);
  if (startDay == endDay) {
    if (style == 1 || style == 4) return entry.startText;
    return entry.startText + u"-" + entry.endText;
  }
  if (entry.record.day == startDay) return entry.startText + u"-";
  if (entry.record.day == endDay) return u"-" + entry.endText;
  return u"-";
}

// Places one entry at y and moves y below it. opensDay passes from entry to entry, so the title
// step is added once a day.
void PlaceAppointment(HDC dc, AgendaAppointmentView& entry, const AppointmentFonts& fonts,
                      const AppointmentPlacing& placing, int& y, bool& opensDay) {
  entry.subjectRect = entry.locationRect = entry.timeRect = RECT{};
  // An ended entry keeps zero rectangles, takes no room and leaves opensDay set, so the title goes
  // to the next entry that remains.
  if (HasEnded(entry.record, placing.now)) return;
  if (opensDay) {
    opensDay = false;
    y += placing.titleStep;
  }
  const AppointmentRecord& record = entry.record;
  if (record.allDay) {
    entry.subjectRect = Measure(dc, fonts.subject, record.subject, placing.x0, y, placing.right);
    y = entry.subjectRect.bottom;
    if (!record.location.empty()) {
      entry.locationRect = Measure(dc, fonts.location, record.location, placing.x0, y, placing.right);
      y = entry.locationRect.bottom;
    }
    y += placing.spacing;
    return;
  }
  entry.shownTime = AppointmentTimeRange(entry, placing.style);
  entry.timeRect = Measure(dc, fonts.time, entry.shownTime, placing.x0, y, placing.right);
  if (SubjectBesideTime(placing.style)) {
    // Needs the measured right edge of the time, so the widening to placing.right has to wait
    // until the end.
    entry.subjectRect = Measure(dc, fonts.subject, record.subject, entry.timeRect.right + kBesideGap, y, placing.right);
  } else {
    entry.subjectRect = Measure(dc, fonts.subject, record.subject, placing.x0, entry.timeRect.bottom, placing.right);
  }
  y = entry.subjectRect.bottom;
  entry.shownLocation = Bracketed(record.location);
  if (ShowsLocation(placing.style) && !record.location.empty()) {
    entry.locationRect = Measure(dc, fonts.location, entry.shownLocation, placing.x0, y, placing.right);
    y = entry.locationRect.bottom;
  }
  y += placing.spacing;
  entry.subjectRect.right = entry.timeRect.right = placing.right;
  // A location that was not placed must stay all zero, or Placed would take it for a real one.
  if (Placed(entry.locationRect)) entry.locationRect.right = placing.right;
}

void DrawAppointmentTexts(HDC dc, const AgendaAppointmentView& entry, const AppointmentFonts& fonts, int style, int dx,
                          int dy) {
  const AppointmentRecord& record = entry.record;
  if (!record.allDay) DrawIn(dc, fonts.time, entry.shownTime, entry.timeRect, dx, dy);
  DrawIn(dc, fonts.subject, record.subject, entry.subjectRect, dx, dy);
  if (record.location.empty()) return;
  // All-day entries show their location without brackets and in every style, just as they were
  // placed.
  if (record.allDay) {
    DrawIn(dc, fonts.location, record.location, entry.locationRect, dx, dy);
  } else if (ShowsLocation(style)) {
    DrawIn(dc, fonts.location, entry.shownLocation, entry.locationRect, dx, dy);
  }
}

int FirstLineTop(const AgendaAppointmentView& entry) {
  // The time rectangle of an all-day entry is all zero and would pull the minimum up to 0.
  if (entry.record.allDay) return entry.subjectRect.top;
  return std::min(entry.subjectRect.top, entry.timeRect.top);
}

// The rows from the first line to the lowest text, without title or spacing. An unplaced time has
// bottom 0 and does not affect the maximum.
void EntryBand(const AgendaAppointmentView& entry, int& top, int& bottom) {
  top = FirstLineTop(entry);
  bottom = std::max(entry.subjectRect.bottom, entry.timeRect.bottom);
  if (Placed(entry.locationRect)) bottom = std::max(bottom, entry.locationRect.bottom);
}

// Gives 0 when the font cannot be measured, so dependent heights collapse instead of using an
// undefined value.
int LineHeight(const Font& font) {
  SIZE extent{0, 0};
  return font.GetTextExtent(u"W", extent) ? extent.cy : 0;
}
