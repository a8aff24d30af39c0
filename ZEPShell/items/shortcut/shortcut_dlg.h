// ShortcutDlg: the shortcut's properties dialog. It edits copies of the font and the zoom colour
// and writes every row back on OK, which needs a number when the target is a phone number.
#pragma once

#include <windows.h>

#include "engine/items/item_dlg.h"
#include "foundation/fonts/font.h"

class Shortcut;

enum ShortcutDlgRow : int {
  kShortcutTarget = 100,
  kShortcutPhoneNumber = 200,
  kShortcutZoom = 300,
  kShortcutZoomColor = 400,
  kShortcutDefaultIcon = 500,
  kShortcutSmallIcon = 600,
  kShortcutNormalImage = 700,
  kShortcutPressedImage = 800,
  kShortcutShowText = 900,
  kShortcutDefaultText = 1000,
  kShortcutText = 1100,
  kShortcutTextPosition = 1200,
  kShortcutFont = 1300,
};

class ShortcutDlg final : public ItemLDialog {
 public:
  ShortcutDlg();

  // The rows take the edited shortcut's values; DoModal does it when the dialog starts.
  void FillFromItem();
  // Enables each row by the check boxes it depends on.
  void EnableRows();
  // What OK stores: false, and nothing changed, for a phone number without a number.
  bool StoreIntoItem();

  Font font;
  COLORREF zoomColor = 0xFFFFFF;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  Shortcut* Edited() const;

  bool filled_ = false;
};
