/*
 * Supplies the insert button's caption and work: the data keyword replaces the selection, or goes
 * in at the caret.
 */
#include "info/text/dialogs/reg_e_dialog.h"

#include <string>
#include <utility>

#include "info/text/reg_text_format.h"

RegEDialog::RegEDialog(std::u16string text) : FormatEditDialog(std::move(text), u"Insert Data", false) {}

void RegEDialog::Insert() {
  const std::u16string keyword(kRegTextDataKeyword);
  SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(keyword.c_str()));
}
