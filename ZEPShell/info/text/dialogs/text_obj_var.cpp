/*
 * Offers the text variables as radio rows and types the chosen one's token into the edit control.
 * A row's id carries its table row, so sorting by label does not disturb the way back to the
 * table.
 */
#include "info/text/dialogs/text_obj_var.h"

#include <utility>

#include "foundation/dialogs/list/list_dialog.h"
#include "info/text/variables/text_variable_table.h"

namespace {

constexpr int kRowStep = 100;

// One radio row per variable, sorted by label; the first variable's row starts checked.
class VariablePicker : public LDialog {
 public:
  VariablePicker() : LDialog(u"Text Variable") {
    for (int row = 0; TextVariableTable[row].token; ++row) {
      AddRow(kRowStep * (row + 1), TextVariableTable[row].description, kRowRadio);
    }
    SortRows(true);
    SetCheck(kRowStep, true);
  }
};

}  // namespace

int VariableRowOfPick(int rowId) {
  // Id 300 gives row 2; 0 gives -1 and 250 leaves a remainder, so both are refused.
  const int row = rowId / kRowStep - 1;
  if (rowId % kRowStep != 0 || row < 0 || row >= kTextVariableCount) return -1;
  return row;
}

TextObjVar::TextObjVar(std::u16string text) : FormatEditDialog(std::move(text), u"Insert Variable", true) {}

void TextObjVar::Insert() {
  VariablePicker picker;
  if (!picker.DoModal(hwnd)) return;
  const int row = VariableRowOfPick(picker.GetCheckedRadio(u""));
  if (row < 0) return;
  const std::u16string_view token = TextVariableTable[row].token;
  DWORD start = 0;
  // Read before the replacement, because the token will begin here.
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(token.data()));
  const std::size_t first = token.find(u'|');
  if (first == std::u16string_view::npos) return;
  const std::size_t last = token.rfind(u'|');
  SetFocus(edit);
  // With bars at 3 and 8 and a start of 10, this selects 13 up to 19, both bars included.
  SendMessage(edit, EM_SETSEL, start + first, start + last + 1);
}
