// RegTextDlg ("Registry Text"): the registry text's properties. The watched value is one text,
// "root\key path\value name", browsed in the registry picker; the output format is edited in
// RegEDialog. OK checks the root, the value and the format, then stores every row; the page's
// saving of the item then watches and refreshes.
#pragma once

#include <string>

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"
#include "foundation/fonts/font.h"

class RegText;

enum RegTextDlgRow : int {
  kRegRowValue = 100,
  kRegRowType = 200,
  kRegRowFormat = 300,
  kRegRowAlignment = 400,
  kRegRowFont = 500,
  kRegRowTapScript = 600,
  kRegRowHoldScript = 700,
  kRegRowUpdateScript = 800,
};

class RegTextDlg final : public ItemLDialog {
 public:
  RegTextDlg();

  Font font;
  Script script;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void EditCustomRow(int id, std::u16string& value) override;
  bool OnOK() override;

 private:
  RegText* Edited() const;
};
