/*
 * Lets a person edit one text value by typing, clearing it or picking a path from a browse dialog.
 * BindControls has to find the control handles before OnInitDialog lays them out and fills in the
 * starting text. From then on the edit control holds the working text, which the Clear button and
 * Browse change directly. OnOK copies it back into `value`, so until then `value` keeps the
 * starting text.
 */
#include "foundation/dialogs/editor/edit_dialog.h"

#include <utility>

#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/dialog_look.h"

namespace {

constexpr DWORD kBrowseBufferSize = 260;

}  // namespace

EDialog::EDialog(std::u16string titleText, std::u16string valueText, bool allowBrowse)
    : CDialogWnd(foundation::dialogs::kEditDialogTemplate, 0, 0),
      browseAllowed(allowBrowse),
      title(std::move(titleText)),
      value(std::move(valueText)) {
  okCommand = foundation::dialogs::kDoneCommand;
  cancelCommand = foundation::dialogs::kCancelCommand;
  foundation::dialogs::CreateRowFont(valueFont, 10, 9);
  foundation::dialogs::CreateTitleFont(titleFont);
}

void EDialog::BindControls() {
  edit = GetDlgItem(hwnd, kEditValueControl);
  clearButton = GetDlgItem(hwnd, kEditClearControl);
  browseButton = GetDlgItem(hwnd, kEditBrowseControl);
}

void EDialog::OnInitDialog() {
  // The painted band is the title a person reads here; the task bar shows the window's.
  SetWindowText(hwnd, title.c_str());
  CreateMenuBar(module, foundation::dialogs::kDoneCancelMenu, 0, 0);
  AddAnchor(edit, kAnchorRight | kAnchorStretchWidth);
  AddAnchor(clearButton, kAnchorRight);
  AddAnchor(browseButton, kAnchorRight | kAnchorStretchWidth);
  for (const HWND control : {edit, clearButton, browseButton}) {
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(valueFont.GetHandle()), FALSE);
  }
  SetWindowText(edit, value.c_str());
  if (!browseAllowed) ShowWindow(browseButton, SW_HIDE);
  SetFocus(edit);
}

void EDialog::Paint() { foundation::dialogs::PaintTitleBandAbove(hwnd, edit, titleFont, title); }

LRESULT EDialog::OnMessage(HWND, UINT message, WPARAM, LPARAM) {
  if (message == WM_PAINT) Paint();
  return 0;
}

void EDialog::OnCommand(WPARAM wParam, LPARAM) {
  // Controls send other notifications through WM_COMMAND too, such as the edit control's change
  // notices; the high word tells them from clicks.
  if (HIWORD(wParam) != BN_CLICKED) return;
  if (LOWORD(wParam) == kEditClearControl) {
    SetWindowText(edit, u"");
    SetFocus(edit);
  } else if (LOWORD(wParam) == kEditBrowseControl) {
    Browse();
  }
}

void EDialog::Browse() {
  WCHAR buffer[kBrowseBufferSize] = {};
  bool picked = false;
  if (registryMode) {
    picked = BrowseForRegistryValue(hwnd, buffer, kBrowseBufferSize);
  } else if (folderMode) {
    picked = BrowseForFolder(hwnd, buffer, kBrowseBufferSize);
  } else {
    // Works on a copy, so the settings in browseRequest stay as they were and never point at this
    // call's local buffer.
    BrowseRequest request = browseRequest;
    request.size = sizeof request;
    request.owner = hwnd;
    request.result = buffer;
    request.resultSize = kBrowseBufferSize;
    picked = BrowseForFile(request);
  }
  // Ends the text within the buffer before it is read as a string. After a cancelled pick the edit
  // control keeps its text.
  buffer[kBrowseBufferSize - 1] = 0;
  if (picked) SetWindowText(edit, buffer);
}

bool EDialog::OnOK() {
  value = GetItemText(edit);
  return true;
}
