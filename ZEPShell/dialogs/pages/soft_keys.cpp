/*
 * Fills the rows from the dialog's own copies and takes edits back at two moments. A script button
 * passes its copy straight to the script editor, while the check box and the captions are read
 * from the rows on OK. After a Cancel the members can therefore hold new scripts beside old
 * captions.
 */
#include "dialogs/pages/soft_keys.h"

#include <utility>

#include "dialogs/pages/script_rows.h"

SoftKeys::SoftKeys(bool shownAtStart, SoftKeySetting leftAtStart, SoftKeySetting rightAtStart)
    : LDialog(u"SoftKeys"), shown(shownAtStart), left(std::move(leftAtStart)), right(std::move(rightAtStart)) {
  AddRow(kSoftKeysShow, u"Show softkeys on this page", kRowCheck);
  SetCheck(kSoftKeysShow, shown);
  AddRow(kSoftKeysLeftCaption, u"Left softkey caption", kRowText);
  SetText(kSoftKeysLeftCaption, left.caption);
  AddRow(kSoftKeysLeftScript, u"Left softkey script", kRowButton);
  AddRow(kSoftKeysRightCaption, u"Right softkey caption", kRowText);
  SetText(kSoftKeysRightCaption, right.caption);
  AddRow(kSoftKeysRightScript, u"Right softkey script", kRowButton);
}

void SoftKeys::OnCommand(WPARAM wParam, LPARAM) {
  // A button click carries 0 in the high word; other notifications are ignored.
  if (HIWORD(wParam) != 0) return;
  switch (LOWORD(wParam)) {
    case kSoftKeysLeftScript:
      EditPageScript(hwnd, left.script);
      break;
    case kSoftKeysRightScript:
      EditPageScript(hwnd, right.script);
      break;
    default:
      break;
  }
}

bool SoftKeys::OnOK() {
  shown = GetCheck(kSoftKeysShow);
  left.caption = GetText(kSoftKeysLeftCaption);
  right.caption = GetText(kSoftKeysRightCaption);
  return true;
}
