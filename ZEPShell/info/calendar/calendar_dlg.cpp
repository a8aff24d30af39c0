/*
 * Moves a calendar's properties between the object and the rows of its dialog. The constructor
 * builds the rows, OnInitDialog fills them and the dialog's copies, OnCommand lets the pickers
 * change those copies, and OnOK writes everything back and then rebuilds the calendar. The rows'
 * numbers are both their identity and the command ids that OnCommand receives.
 */
#include "info/calendar/calendar_dlg.h"

#include <algorithm>
#include <string>

#include "engine/items/item_host.h"
#include "foundation/dates/date_value.h"
#include "foundation/dialogs/pickers/color_dlg.h"
#include "foundation/dialogs/pickers/font_dlg.h"
#include "foundation/text/decimal_text.h"
#include "foundation/text/string_helpers.h"
#include "info/calendar/calendar.h"

namespace {

constexpr int kWeekdayNameCapacity = 64;

// The device's own name of each weekday, Sunday first.
void AddWeekdayNames(LDialog& dialog, int row) {
  // Any date serves: step back from it to a Sunday and name the seven days from there.
  const double someDay = EncodeDate(2000, 1, 1);
  // 1 January 2000 was a Saturday, weekday 6, so going six days back gives Sunday, 26 December
  // 1999.
  const double sunday = someDay - DayOfWeek(someDay);
  for (int weekday = 0; weekday < 7; ++weekday) {
    SYSTEMTIME date{};
    DecodeDateTime(sunday + weekday, date);
    WCHAR name[kWeekdayNameCapacity] = {};
    GetDateFormat(LOCALE_NEUTRAL, 0, &date, u"dddd", name, kWeekdayNameCapacity);
    // The options are added in weekday order, so an option's index is also its weekday number;
    // filling and reading the first day row both rely on that.
    dialog.AddOption(row, name, weekday);
  }
}

std::u16string Decimal(std::int32_t value) {
  std::u16string text;
  FormatText(text, u"%d", value);
  return text;
}

bool PickColour(HWND owner, std::int32_t& colour) {
  CColorDlg picker;
  picker.color = static_cast<COLORREF>(colour);
  // A cancelled picker leaves the colour as it was.
  if (!picker.DoModal(owner)) return false;
  colour = static_cast<std::int32_t>(picker.color);
  return true;
}

}  // namespace

CalendarDlg::CalendarDlg() : ItemLDialog(u"Calendar") {
  AddRow(kCalFirstDay, u"First Day of the Week", kRowChoice);
  AddWeekdayNames(*this, kCalFirstDay);
  AddRow(kCalShowMonth, u"Show Month Title", kRowCheck);
  AddRow(kCalShowYear, u"Show Year", kRowCheck);
  AddRow(kCalOffset, u"Initial offset from current month", kRowText);
  AddRow(kCalName, u"Calendar Name", kRowText);
  AddRow(kCalGridlines, u"Show Gridlines", kRowCheck);
  AddRow(kCalBackground, u"Background Image", kRowPath);
  SetPathSpec(kCalBackground, PathRowSpec{.filter = u"Images|*.bmp;*.jpg;*.png;*.gif;*.tga|All Files|*.*",
                                          .browseName = u"Graphics"});
  AddRow(kCalFont, u"Font", kRowButton);
  AddRow(kCalTodayColour, u"Today Color", kRowButton);
  AddRow(kCalWeekendColour, u"Weekend Color", kRowButton);
  AddRow(kCalHorizontalSpacing, u"Horizontal Spacing", kRowText);
  AddRow(kCalVerticalSpacing, u"Vertical Spacing", kRowText);
  AddRow(kCalScript, u"Script", kRowButton);
}

// Null when no item is set or the item is of another class; OnInitDialog and OnOK check for that
// before they use it.
Calendar* CalendarDlg::Edited() const { return dynamic_cast<Calendar*>(item); }

void CalendarDlg::OnInitDialog() {
  LDialog::OnInitDialog();
  const Calendar* calendar = Edited();
  if (!calendar) return;
  script = calendar->script;
  todayColour = calendar->todayColour;
  weekendColour = calendar->weekendColour;
  font = calendar->font;
  // The field is reduced to a weekday first, so that a number outside 0 to 6 still selects one of
  // the seven options.
  SetChoiceIndex(kCalFirstDay, WeekdayOf(calendar->firstDayOfWeek));
  SetCheck(kCalShowMonth, calendar->showMonthTitle);
  SetCheck(kCalShowYear, calendar->showYear);
  SetText(kCalOffset, Decimal(calendar->monthOffset));
  SetText(kCalName, calendar->name);
  SetCheck(kCalGridlines, calendar->showGridlines);
  SetText(kCalBackground, calendar->backgroundPath);
  SetText(kCalHorizontalSpacing, Decimal(calendar->horizontalSpacing));
  SetText(kCalVerticalSpacing, Decimal(calendar->verticalSpacing));
}

void CalendarDlg::OnCommand(WPARAM wParam, LPARAM) {
  // The high word is the notification code, and 0 is a button's click; other notifications are
  // ignored.
  if (HIWORD(wParam) != 0) return;
  switch (LOWORD(wParam)) {
    case kCalFont: {
      CFontDlg picker;
      picker.SetFont(font);
      // The font copy is replaced only when the picker is confirmed.
      if (picker.DoModal(hwnd)) picker.GetFont(font);
      break;
    }
    case kCalTodayColour: PickColour(hwnd, todayColour); break;
    case kCalWeekendColour: PickColour(hwnd, weekendColour); break;
    case kCalScript:
      if (item) item->Host().EditScript(hwnd, item, script, u"");
      break;
    default: break;
  }
}

bool CalendarDlg::OnOK() {
  Calendar* calendar = Edited();
  // Without a calendar there is nothing to write, and OK is still accepted.
  if (!calendar) return true;
  // No weekday chosen is the first one, Sunday.
  calendar->firstDayOfWeek = std::max(GetChoiceIndex(kCalFirstDay), 0);
  calendar->showMonthTitle = GetCheck(kCalShowMonth);
  calendar->showYear = GetCheck(kCalShowYear);
  calendar->monthOffset = ParseDecimal(GetText(kCalOffset));
  calendar->name = GetText(kCalName);
  calendar->showGridlines = GetCheck(kCalGridlines);
  calendar->backgroundPath = GetText(kCalBackground);
  calendar->horizontalSpacing = ParseDecimal(GetText(kCalHorizontalSpacing));
  calendar->verticalSpacing = ParseDecimal(GetText(kCalVerticalSpacing));
  calendar->font = font;
  calendar->todayColour = todayColour;
  calendar->weekendColour = weekendColour;
  calendar->script = script;
  // Rebuild returns early while the shown date still matches, so without this a new font, spacing,
  // title setting or background would not be taken up until the date changed.
  calendar->shownDate = SYSTEMTIME{};
  // Leaves the configured offset alone in charge: a calendar with offset 1 that was browsed 3
  // months on goes from 4 months ahead back to 1.
  calendar->browseOffset = 0;
  // Comes last because it reads the fields written above.
  calendar->Rebuild();
  return true;
}
