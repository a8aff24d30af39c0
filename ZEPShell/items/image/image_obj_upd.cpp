/*
 * Edits the periodic flag and the interval as the dialog's own values, which the caller reads back
 * after OK. The interval row is enabled only while the check is on, and Store leaves both values
 * alone when it refuses.
 */
#include "items/image/image_obj_upd.h"

#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/dialogs/pickers/picker_shell.h"
#include "foundation/text/decimal_text.h"

ImageObjUpd::ImageObjUpd(bool periodic, std::int32_t interval)
    : LDialog(u"Updating"), periodic(periodic), interval(interval) {
  AddRow(kImageUpdPeriodic, u"Update periodically", kRowCheck);
  AddRow(kImageUpdInterval, u"Interval (in seconds)", kRowText);
  // In this body the names mean the parameters, which equal the members at this point.
  SetCheck(kImageUpdPeriodic, periodic);
  SetText(kImageUpdInterval, foundation::dialogs::DecimalText(interval));
  EnableRows();
}

void ImageObjUpd::EnableRows() { EnableRow(kImageUpdInterval, GetCheck(kImageUpdPeriodic)); }

void ImageObjUpd::OnInitDialog() {
  EnableRows();
  LDialog::OnInitDialog();
}

void ImageObjUpd::OnCommand(WPARAM, LPARAM) {
  EnableRows();
  if (list) InvalidateRect(list, nullptr, FALSE);
}

bool ImageObjUpd::Store() {
  const bool checked = GetCheck(kImageUpdPeriodic);
  const std::int32_t typed = ParseDecimal(GetText(kImageUpdInterval));
  if (checked && typed < 1) return false;
  periodic = checked;
  // Turning updates off keeps the last interval, so an old 30 survives even if the row now says 0.
  if (checked) interval = typed;
  return true;
}

bool ImageObjUpd::OnOK() {
  if (Store()) return true;
  foundation::dialogs::ModalMessageBox(hwnd, u"You must specify an update interval greater than 0.", u"Error",
                                       MB_OK | MB_ICONERROR);
  return false;
}
