// GridDlg: the grid's properties. The rows show the grid's values; the grid, a working copy of its
// font and of its script change only on OK, which refuses an empty name and sizes out of range.
#pragma once

#include <string>

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"
#include "foundation/fonts/font.h"

class Grid;

enum GridDlgRow : int {
  kGridName = 100,
  kGridType = 200,
  kGridDocking = 300,
  kGridShowSelection = 400,
  kGridShowDeleteIcon = 500,
  kGridShowGridlines = 600,
  kGridRows = 700,
  kGridColumns = 800,
  kGridCellWidth = 900,
  kGridCellHeight = 1000,
  kGridManualAlign = 1100,
  kGridVerticalPosition = 1200,
  kGridTapToAdd = 1400,
  kGridScriptOnTap = 1500,
  kGridScript = 1600,
  kGridFont = 1700,
  kGridBackground = 1800,
  kGridEmptyCell = 1900,
  kGridFilledCell = 2000,
  kGridSelected = 2100,
  kGridDeleteOverlay = 2200,
  kGridDeleteButton = 2300,
  kGridShowItemName = 2400,
  kGridTextPosition = 2500,
  kGridAllowScrolling = 2600,
  kGridRespectTextAlignment = 2700,
};

class GridDlg final : public ItemLDialog {
 public:
  GridDlg();

  // The rows and working copies take the grid's values; OnInitDialog does it when the dialog starts.
  void FillFromItem();
  // What OK does: the refusal's message, or empty once the grid took the values and was rebuilt.
  std::u16string StoreIntoItem();
  // Greys the rows that do not apply to the choices made.
  void UpdateEnabledRows();

  Font font;
  Script script;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  Grid* Edited() const;
  bool filled_ = false;
};
