/*
 * Runs a small editor for one line of text on a shared dialog template. The constructor takes the
 * text and prepares the fonts, BindControls finds the template's controls, and OnInitDialog fills
 * and anchors them. Clear is handled here, while the other button calls the derived class's
 * Insert. The member text changes only in OnOK, so GetText gives the original after a cancel.
 */
#include "info/text/dialogs/format_edit_dialog.h"

#include <utility>

#include "foundation/dialogs/editor/edit_dialog.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/dialog_look.h"

namespace {

constexpr char16_t kHeading[] = u"Output Format";

}  // namespace

FormatEditDialog::FormatEditDialog(std::u16string text, std::u16string insertName, bool focusAfterClear)
    : CDialogWnd(foundation::dialogs::kEditDialogTemplate, 0, 0),
      text_(std::move(text)),
      insertName_(std::move(insertName)),
      focusAfterClear_(focusAfterClear) {
  okCommand = foundation::dialogs::kDoneCommand;
  cancelCommand = foundation::dialogs::kCancelCommand;
  foundation::dialogs::CreateRowFont(fieldFont_, 10, 9);
  foundation::dialogs::CreateTitleFont(headingFont_);
}

void FormatEditDialog::BindControls() {
  edit = GetDlgItem(hwnd, kEditValueControl);
  clearButton_ = GetDlgItem(hwnd, kEditClearControl);
  // The template's browse button serves as the insert button and gets its caption in OnInitDialog.
  insertButton_ = GetDlgItem(hwnd, kEditBrowseControl);
}

void FormatEditDialog::OnInitDialog() {
  CreateMenuBar(module, foundation::dialogs::kDoneCancelMenu, 0, 0);
  AddAnchor(edit, kAnchorRight | kAnchorStretchWidth);
  AddAnchor(clearButton_, kAnchorRight);
  AddAnchor(insertButton_, kAnchorRight | kAnchorStretchWidth);
  for (const HWND control : {edit, clearButton_, insertButton_}) {
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(fieldFont_.GetHandle()), FALSE);
  }
  SetWindowText(edit, text_.c_str());
  SetFocus(edit);
  SetWindowText(insertButton_, insertName_.c_str());
}

LRESULT FormatEditDialog::OnMessage(HWND, UINT message, WPARAM, LPARAM) {
  // The heading is painted, not a control, so it must be drawn again on every WM_PAINT.
  if (message == WM_PAINT) foundation::dialogs::PaintTitleBandAbove(hwnd, edit, headingFont_, kHeading);
  return 0;
}

void FormatEditDialog::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != BN_CLICKED) return;
  if (LOWORD(wParam) == kEditClearControl) {
    SetWindowText(edit, u"");
    if (focusAfterClear_) SetFocus(edit);
  } else if (LOWORD(wParam) == kEditBrowseControl) {
    Insert();
  }
}

bool FormatEditDialog::OnOK() {
  text_ = GetItemText(edit);
  return true;
}
