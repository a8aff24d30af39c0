// WallGradientDlg: the two colours of a gradient wallpaper, each taken in the colour picker; the
// direction is fixed when it is made and only names the dialog.
#pragma once

#include <windows.h>

#include "foundation/dialogs/list/list_dialog.h"

enum WallGradientRow : int {
  kWallGradientStart = 100,
  kWallGradientEnd = 200,
};

class WallGradientDlg final : public LDialog {
 public:
  WallGradientDlg(bool vertical, COLORREF first, COLORREF second);

  // The colours as picked so far.
  COLORREF First() const { return first_; }
  COLORREF Second() const { return second_; }

 protected:
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  COLORREF first_;
  COLORREF second_;
};
