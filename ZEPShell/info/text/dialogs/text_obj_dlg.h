// TextObjDlg ("Custom Text"): the custom text's properties. The text is edited in TextObjVar;
// the font and the script on the dialog's copies. OK refuses an empty text, else stores every
// row and expands and watches the new text.
#pragma once

#include <string>

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"
#include "foundation/fonts/font.h"

class TextObj;

enum TextObjDlgRow : int {
  kTextRowText = 100,
  kTextRowAlignment = 200,
  kTextRowFont = 300,
  kTextRowTapScript = 400,
  kTextRowHoldScript = 500,
};

class TextObjDlg final : public ItemLDialog {
 public:
  TextObjDlg();

  Font font;
  Script script;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void EditCustomRow(int id, std::u16string& value) override;
  bool OnOK() override;

 private:
  TextObj* Edited() const;
};
