/*
 * Edits one custom text through the rows and the dialog's own font and script, which opening fills
 * from the item. The text row opens a separate editor, and cancelling that keeps the old value. OK
 * checks the text, stores every field, and only then has the item expand and watch the variables
 * in it.
 */
#include "info/text/dialogs/text_obj_dlg.h"

#include "info/text/dialogs/text_dialog_rows.h"
#include "info/text/dialogs/text_obj_var.h"
#include "info/text/text_obj.h"

TextObjDlg::TextObjDlg() : ItemLDialog(u"Custom Text") {
  AddRow(kTextRowText, u"Text to display", kRowCustomAction);
  AddAlignmentRow(*this, kTextRowAlignment);
  AddRow(kTextRowFont, u"Font", kRowButton);
  AddScriptRows(*this, kTextRowTapScript, kTextRowHoldScript);
}

TextObj* TextObjDlg::Edited() const { return dynamic_cast<TextObj*>(item); }

void TextObjDlg::OnInitDialog() {
  LDialog::OnInitDialog();
  const TextObj* text = Edited();
  if (!text) return;
  SetText(kTextRowText, text->text);
  SetChoiceIndex(kTextRowAlignment, text->alignment);
  font = text->font;
  script = text->script;
}

void TextObjDlg::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != 0) return;
  const int command = LOWORD(wParam);
  if (command == kTextRowFont) {
    PickTextFont(hwnd, font);
    return;
  }
  EditScriptRow(hwnd, item, script, command, kTextRowTapScript, kTextRowHoldScript);
}

void TextObjDlg::EditCustomRow(int id, std::u16string& value) {
  if (id != kTextRowText) return;
  TextObjVar editor(value);
  if (editor.DoModal(hwnd)) value = editor.GetText();
}

bool TextObjDlg::OnOK() {
  const std::u16string typed = GetText(kTextRowText);
  // Checked before the item is looked up, so an empty text keeps the dialog open in every case.
  if (typed.empty()) {
    ShowTextError(hwnd, u"You must specify some text");
    return false;
  }
  TextObj* text = Edited();
  if (!text) return true;
  text->text = typed;
  // A negative index, meaning no choice, is stored as left.
  text->alignment = GetChoiceIndex(kTextRowAlignment) < 0 ? kTextAlignLeft : GetChoiceIndex(kTextRowAlignment);
  text->script = script;
  text->font = font;
  text->ExpandVariables();
  text->WatchVariables();
  return true;
}
