/*
 * Keeps two colours and lets a press on either row replace one of them through a modal picker; the
 * owner reads both back once the dialog has closed.
 */
#include "dialogs/wallpaper/wall_gradient_dlg.h"

#include "foundation/dialogs/pickers/color_dlg.h"

WallGradientDlg::WallGradientDlg(bool vertical, COLORREF first, COLORREF second)
    : LDialog(vertical ? u"Vertical Gradient" : u"Horizontal Gradient"), first_(first), second_(second) {
  AddRow(kWallGradientStart, u"Starting Color", kRowButton);
  AddRow(kWallGradientEnd, u"Ending Color", kRowButton);
}

void WallGradientDlg::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != 0) return;
  const int row = LOWORD(wParam);
  if (row != kWallGradientStart && row != kWallGradientEnd) return;
  COLORREF& colour = row == kWallGradientStart ? first_ : second_;
  CColorDlg picker;
  picker.color = colour;
  // A cancelled picker leaves the stored colour as it was.
  if (picker.DoModal(hwnd)) colour = picker.color;
}
