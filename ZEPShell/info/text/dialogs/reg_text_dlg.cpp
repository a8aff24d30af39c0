/*
 * Edits a registry text item through rows and two members, font and script, that hold working
 * values until OK. OnInitDialog copies the item in, the button rows change the members, and the
 * format row opens a RegEDialog. OnOK checks the value path and then the format, and writes the
 * item only after both pass.
 */
#include "info/text/dialogs/reg_text_dlg.h"

#include "foundation/registry/registry_value_path.h"
#include "info/text/dialogs/reg_e_dialog.h"
#include "info/text/dialogs/text_dialog_rows.h"
#include "info/text/reg_text.h"

RegTextDlg::RegTextDlg() : ItemLDialog(u"Registry Text") {
  AddRow(kRegRowValue, u"Registry value to watch", kRowPath);
  PathRowSpec browse;
  browse.registryMode = true;
  SetPathSpec(kRegRowValue, browse);
  AddRow(kRegRowType, u"Value type", kRowChoice);
  AddOption(kRegRowType, u"DWORD", kRegValueDword);
  AddOption(kRegRowType, u"STRING", kRegValueString);
  AddRow(kRegRowFormat, u"Output format", kRowCustomAction);
  AddAlignmentRow(*this, kRegRowAlignment);
  AddRow(kRegRowFont, u"Font", kRowButton);
  AddScriptRows(*this, kRegRowTapScript, kRegRowHoldScript, kRegRowUpdateScript);
}

RegText* RegTextDlg::Edited() const { return dynamic_cast<RegText*>(item); }

void RegTextDlg::OnInitDialog() {
  LDialog::OnInitDialog();
  const RegText* text = Edited();
  if (!text) return;
  // The item keeps root, key and value name apart; they are joined for the row and split again in
  // OnOK.
  SetText(kRegRowValue, JoinRegistryValuePath({text->rootKey, text->keyPath, text->valueName}));
  SetChoiceIndex(kRegRowType, text->valueType);
  SetText(kRegRowFormat, text->outputFormat);
  SetChoiceIndex(kRegRowAlignment, text->alignment);
  font = text->font;
  script = text->script;
}

void RegTextDlg::OnCommand(WPARAM wParam, LPARAM) {
  // Button presses have a high word of 0; other notifications are ignored.
  if (HIWORD(wParam) != 0) return;
  const int command = LOWORD(wParam);
  if (command == kRegRowFont) {
    PickTextFont(hwnd, font);
    return;
  }
  EditScriptRow(hwnd, item, script, command, kRegRowTapScript, kRegRowHoldScript, kRegRowUpdateScript);
}

void RegTextDlg::EditCustomRow(int id, std::u16string& value) {
  if (id != kRegRowFormat) return;
  RegEDialog editor(value);
  // The caller's text is replaced only when the editor ends with OK, so a cancel keeps the old
  // format.
  if (editor.DoModal(hwnd)) value = editor.GetText();
}

bool RegTextDlg::OnOK() {
  RegistryValuePath path;
  switch (SplitRegistryValuePath(GetText(kRegRowValue), path)) {
    // A refused path shows its message and returns before any field of the item is written.
    case ValuePathError::kBadRoot: ShowTextError(hwnd, u"You must specify a valid registry base key"); return false;
    case ValuePathError::kNoValue: ShowTextError(hwnd, u"You must specify a value to watch"); return false;
    case ValuePathError::kNone: break;
  }
  const std::u16string format = GetText(kRegRowFormat);
  if (format.empty()) {
    ShowTextError(hwnd, u"You must specify some text to display");
    return false;
  }
  RegText* text = Edited();
  if (!text) return true;
  text->rootKey = path.root;
  text->keyPath = path.keyPath;
  text->valueName = path.valueName;
  text->outputFormat = format;
  // A negative index means no choice, so the type falls back to DWORD and, below, the alignment to
  // left.
  text->valueType = GetChoiceIndex(kRegRowType) < 0 ? kRegValueDword : GetChoiceIndex(kRegRowType);
  text->alignment = GetChoiceIndex(kRegRowAlignment) < 0 ? kTextAlignLeft : GetChoiceIndex(kRegRowAlignment);
  text->font = font;
  text->script = script;
  return true;
}
