// BtnDlg: the button's properties dialog. It edits copies of the button's script, font and
// pressed pages and writes everything back on OK, which needs an existing normal image.
#pragma once

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"
#include "engine/serial/serializer.h"
#include "foundation/fonts/font.h"

class Button;

enum BtnDlgRow : int {
  kBtnNormalImage = 100,
  kBtnPressedImage = 200,
  kBtnTapScript = 300,
  kBtnHoldScript = 400,
  kBtnPressedPages = 500,
  kBtnDisplayText = 600,
  kBtnText = 700,
  kBtnTextPosition = 800,
  kBtnFont = 900,
  kBtnTapText = 1000,
};

class BtnDlg final : public ItemLDialog {
 public:
  BtnDlg();

  // The rows take the edited button's values; the opener calls it once `item` is set (DoModal
  // does it too when the dialog starts).
  void FillFromItem();
  // What OK stores: false, and nothing changed, when the normal image does not exist.
  bool StoreIntoItem();

  Script script;
  Font font;
  StringList pressedPages;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  Button* Edited() const;
  void EnableLabelRows();

  bool filled_ = false;
};
