/*
 * The constructor fills the page's copies from the settings, OnCommand opens a picker on the copy
 * behind the pressed row, and OnOK writes all copies back. FontsOf gives the one order that ties
 * rows, copies and settings together.
 */
#include "info/agenda/calendar_fonts.h"

#include "foundation/dialogs/pickers/color_dlg.h"
#include "foundation/dialogs/pickers/font_dlg.h"

namespace {

// The settings' fonts in the order of the rows.
std::array<Font*, 6> FontsOf(AgendaSettings& s) {
  // Subject stands before time here, unlike in AgendaSettings; the order has to follow the row
  // ids, because OnCommand computes the index from them.
  return {&s.dayTitleFont, &s.subjectFont, &s.timeFont, &s.locationFont, &s.taskFont, &s.overdueFont};
}

}  // namespace

CalendarFonts::CalendarFonts(AgendaSettings* settings)
    : ItemLDialog(u"Fonts"), settings_(settings), separatorColour_(settings->separatorColour) {
  AddRow(kFontsDayTitleRow, u"Day Title", kRowButton);
  AddRow(kFontsSubjectRow, u"Subject", kRowButton);
  AddRow(kFontsTimeRow, u"Time", kRowButton);
  AddRow(kFontsLocationRow, u"Location", kRowButton);
  AddRow(kFontsTaskRow, u"Task", kRowButton);
  AddRow(kFontsOverdueRow, u"Overdue Task", kRowButton);
  AddRow(kFontsSeparatorRow, u"Separator Color", kRowButton);
  const auto sources = FontsOf(*settings);
  for (std::size_t i = 0; i < fonts_.size(); ++i) fonts_[i] = *sources[i];
}

void CalendarFonts::EditFont(Font& font) {
  CFontDlg picker;
  picker.SetFont(font);
  if (picker.DoModal(hwnd)) picker.GetFont(font);
}

void CalendarFonts::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != 0) return;
  const int row = LOWORD(wParam);
  // The ids step by 100, so row 300 (Time) gives index 2, the third font; ids between the steps
  // belong to no font and are ignored.
  if (row >= kFontsDayTitleRow && row <= kFontsOverdueRow && row % 100 == 0) {
    EditFont(fonts_[static_cast<std::size_t>(row / 100 - 1)]);
  } else if (row == kFontsSeparatorRow) {
    CColorDlg picker;
    picker.color = static_cast<COLORREF>(separatorColour_);
    if (picker.DoModal(hwnd)) separatorColour_ = static_cast<std::int32_t>(picker.color);
  }
}

bool CalendarFonts::OnOK() {
  const auto targets = FontsOf(*settings_);
  for (std::size_t i = 0; i < fonts_.size(); ++i) *targets[i] = fonts_[i];
  settings_->separatorColour = separatorColour_;
  return true;
}
