/*
 * Edits the choice between automatic and fixed size. OnOK reads and checks all rows before it
 * stores the first value, so a refused page leaves the settings as they were.
 */
#include "info/agenda/calendar_size.h"

#include <string>

#include "foundation/text/decimal_text.h"
#include "info/agenda/calendar_text_dlg.h"

CalendarSize::CalendarSize(AgendaSettings* settings) : ItemLDialog(u"Size"), settings_(settings) {
  AddRow(kSizeAutoRow, u"Automatically resize", kRowCheck);
  AddRow(kSizeWidthRow, u"Fixed Width:", kRowText);
  AddRow(kSizeHeightRow, u"Fixed Height:", kRowText);
  SetCheck(kSizeAutoRow, settings->autoSize);
  SetText(kSizeWidthRow, DecimalText(settings->fixedWidth));
  SetText(kSizeHeightRow, DecimalText(settings->fixedHeight));
}

bool CalendarSize::OnOK() {
  const bool autoSize = GetCheck(kSizeAutoRow);
  const std::int32_t width = ParseDecimal(GetText(kSizeWidthRow));
  const std::int32_t height = ParseDecimal(GetText(kSizeHeightRow));
  // The numbers matter only without automatic size: 0 by 200 is refused with the box clear and
  // accepted with it ticked.
  if (!autoSize && (width <= 0 || height <= 0)) {
    ShowAgendaError(hwnd, u"Invalid dimensions specified");
    return false;
  }
  settings_->autoSize = autoSize;
  settings_->fixedWidth = width;
  settings_->fixedHeight = height;
  return true;
}
