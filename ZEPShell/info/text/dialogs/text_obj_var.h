// TextObjVar: the custom text's editor. "Insert Variable" picks one of the text variables by its
// label and types its token over the selection; a parameter's placeholder comes selected, so
// typing replaces it.
#pragma once

#include <string>

#include "info/text/dialogs/format_edit_dialog.h"

class TextObjVar : public FormatEditDialog {
 public:
  explicit TextObjVar(std::u16string text);

 protected:
  void Insert() override;
};

// The picker's rows are 100 × (table row + 1); the table row of a row id, -1 for none.
int VariableRowOfPick(int rowId);
