/*
 * Edits what the agenda lists and how, and draws a sample of the chosen appointment layout. The
 * constructor adds the rows, OnInitDialog fills them from the settings and OnOK reads them back.
 * Choosing another layout repaints the row list, and DrawCustomRow then runs the agenda's own
 * placing and drawing code on a made-up appointment.
 */
#include "info/agenda/calendar_prop.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "foundation/dates/date_value.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/text/decimal_text.h"
#include "foundation/text/string_helpers.h"
#include "info/agenda/agenda_layout.h"

namespace {

constexpr int kPreviewInset = 8;
// A label's position is the number stored in titleStyle, from 0 for Underline to 5 for Centered,
// so reordering the labels would change what saved agendas look like.
constexpr const char16_t* kTitleStyles[] = {u"Underline",          u"Semitransparent bar", u"No decoration",
                                            u"Don't draw the day", u"Completion",          u"Centered"};
constexpr const char16_t* kAlignments[] = {u"Left", u"Center", u"Right"};

// The sample of the preview: made once per run, one day ahead of its making.
const AgendaAppointmentView& Sample() {
  static const AgendaAppointmentView sample = [] {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // A date value counts days and keeps the time as the fraction, so adding 1 gives the same
    // minute tomorrow.
    const double when = EncodeDate(now.wYear, now.wMonth, now.wDay) + EncodeTime(now.wHour, now.wMinute, 0, 0) + 1;
    AgendaAppointmentView view;
    view.record.day = DayNumber(EncodeDate(now.wYear, now.wMonth, now.wDay));
    view.record.start = view.record.end = when;
    view.record.subject = u"Subject";
    view.record.location = u"Location";
    view.startText = view.endText = AppointmentTimeText(when);
    return view;
  }();
  return sample;
}

}  // namespace

CalendarProp::CalendarProp(AgendaSettings* settings) : ItemLDialog(u"Calendar"), settings_(settings) {
  AddRow(kPropShowAppointmentsRow, u"Show appointments", kRowCheck);
  AddRow(kPropDaysRow, u"Number of Days to Display:", kRowText);
  AddRow(kPropSpaceRow, u"Insert space between appointments", kRowCheck);
  AddRow(kPropTitleStyleRow, u"Date Drawing Style", kRowChoice);
  for (int i = 0; i < static_cast<int>(std::size(kTitleStyles)); ++i) AddOption(kPropTitleStyleRow, kTitleStyles[i], i);
  AddRow(kPropAlignmentRow, u"Date Header Alignment", kRowChoice);
  for (int i = 0; i < static_cast<int>(std::size(kAlignments)); ++i) AddOption(kPropAlignmentRow, kAlignments[i], i);
  AddRow(kPropStyleRow, u"Appointment Style", kRowChoice);
  // Labels count from 1 and stored styles from 0: "Layout 1" is style 0 and "Layout 6" is style 5.
  for (int i = 0; i < kAppointmentStyles; ++i) {
    std::u16string label;
    FormatText(label, u"Layout %d", i + 1);
    AddOption(kPropStyleRow, label, i);
  }
  AddRow(kPropPreviewRow, u"", kRowCustomDrawn);
  // The preview has fonts of its own, with the face, sizes and weights of a new agenda, so it
  // shows the arrangement and not the fonts chosen on the Fonts page.
  timeFont_.Create(u"Tahoma", 8, kFontBold, 1);
  subjectFont_.Create(u"Tahoma", 8, 0, 1);
  locationFont_.Create(u"Tahoma", 7, 0, 1);
}

void CalendarProp::OnInitDialog() {
  LDialog::OnInitDialog();
  SetCheck(kPropShowAppointmentsRow, settings_->showAppointments);
  SetText(kPropDaysRow, DecimalText(settings_->dayCount));
  SetCheck(kPropSpaceRow, settings_->spaceBetween);
  SetChoiceIndex(kPropTitleStyleRow, settings_->titleStyle);
  SetChoiceIndex(kPropAlignmentRow, settings_->titleAlignment);
  SetChoiceIndex(kPropStyleRow, settings_->appointmentStyle);
}

void CalendarProp::OnCommand(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) != kPropStyleRow) return;
  // The row list is the dialog's first child; the preview row is drawn again with it.
  if (const HWND list = GetWindow(hwnd, GW_CHILD)) InvalidateRect(list, nullptr, TRUE);
}

bool CalendarProp::OnOK() {
  // Stored as parsed, without a range check; CalendarText::ShownDays limits the number when it is
  // used.
  settings_->dayCount = ParseDecimal(GetText(kPropDaysRow));
  settings_->showAppointments = GetCheck(kPropShowAppointmentsRow);
  settings_->spaceBetween = GetCheck(kPropSpaceRow);
  settings_->titleStyle = GetChoiceIndex(kPropTitleStyleRow);
  settings_->titleAlignment = GetChoiceIndex(kPropAlignmentRow);
  settings_->appointmentStyle = GetChoiceIndex(kPropStyleRow);
  return true;
}

void CalendarProp::DrawCustomRow(int id, const DRAWITEMSTRUCT& draw) {
  if (id != kPropPreviewRow) return;
  const HDC dc = draw.hDC;
  FillRect(dc, &draw.rcItem, GetSysColorBrush(COLOR_STATIC));
  const COLORREF ink = GetSysColor(COLOR_STATICTEXT);
  // Set at every drawing, so the text goes on matching the background filled above after the
  // system colours change.
  timeFont_.textColor = subjectFont_.textColor = locationFont_.textColor = ink;
  // A copy, because PlaceAppointment writes rectangles and shown texts into the entry and the
  // shared sample must stay as it is.
  AgendaAppointmentView sample = Sample();
  const AppointmentFonts fonts{timeFont_, subjectFont_, locationFont_};
  // A negative index, when no layout is chosen, falls back to the first one.
  const int style = std::max(GetChoiceIndex(kPropStyleRow), 0);
  // With now at 0 the sample cannot count as ended, which would leave it unplaced. Zero steps keep
  // it at the top of the row.
  const AppointmentPlacing placing{.x0 = draw.rcItem.left + foundation::ScalePixels(kPreviewInset, GetDeviceCaps(dc, LOGPIXELSX)),
                                   .right = draw.rcItem.right,
                                   .style = style,
                                   .titleStep = 0,
                                   .spacing = 0,
                                   .now = 0};
  int y = draw.rcItem.top;
  bool opensDay = false;
  PlaceAppointment(dc, sample, fonts, placing, y, opensDay);
  // The texts may reach beyond the row, so drawing is clipped to it; restoring the DC lifts the
  // clip again for whatever is drawn next.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, draw.rcItem.left, draw.rcItem.top, draw.rcItem.right, draw.rcItem.bottom);
  DrawAppointmentTexts(dc, sample, fonts, style, 0, 0);
  RestoreDC(dc, saved);
}
