// Placing one appointment's texts (time, subject, location) in one of the six layouts, and drawing
// them where they were placed; shared by the agenda and its dialog's preview.
#pragma once

#include <string>

#include <windows.h>

#include "foundation/fonts/font.h"
#include "info/agenda/calendar_text.h"

inline constexpr int kAppointmentStyles = 6;

struct AppointmentFonts {
  const Font& time;
  const Font& subject;
  const Font& location;
};

struct AppointmentPlacing {
  int x0 = 0;           // left edge of the texts
  int right = 0;        // right limit of the texts
  int style = 0;        // 0 to 5
  int titleStep = 0;    // added before the entry that opens its day
  int spacing = 0;      // added after every entry
  double now = 0;       // timed entries that ended before it are left out
};

// A time of day in the device's short time format, without seconds.
std::u16string AppointmentTimeText(double value);
// The time text of a timed entry on the day it is listed under.
std::u16string AppointmentTimeRange(const AgendaAppointmentView& entry, int style);
// Whether the style puts the subject beside the time, and whether it shows the location.
bool SubjectBesideTime(int style);
bool ShowsLocation(int style);
bool HasEnded(const AppointmentRecord& record, double now);

// Fills the entry's rectangles and shown texts from (placing.x0, y) and moves y below it; opensDay is cleared by
// the first entry placed. An ended entry is left unplaced.
void PlaceAppointment(HDC dc, AgendaAppointmentView& entry, const AppointmentFonts& fonts,
                      const AppointmentPlacing& placing, int& y, bool& opensDay);
// Draws the placed texts moved by (dx, dy).
void DrawAppointmentTexts(HDC dc, const AgendaAppointmentView& entry, const AppointmentFonts& fonts, int style, int dx,
                          int dy);
// The content row where the entry's first line starts.
int FirstLineTop(const AgendaAppointmentView& entry);
// The rows [top, bottom) the entry's placed rectangles cover.
void EntryBand(const AgendaAppointmentView& entry, int& top, int& bottom);
// The height of "W" in the font, 0 when it cannot be measured.
int LineHeight(const Font& font);
