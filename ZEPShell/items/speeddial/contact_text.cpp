/*
 * Edits a name record through rows: the constructor loads them, Store writes them back on OK, and
 * EnableRows keeps the name, alignment and font rows usable just while the name is shown. The font
 * has no row value and goes straight between the record and the picker.
 */
#include "items/speeddial/contact_text.h"

#include "foundation/dialogs/pickers/font_dlg.h"

ContactText::ContactText(ContactNameSettings& settings) : LDialog(u"Text"), settings_(settings) {
  AddRow(kContactTextShow, u"Display contact name", kRowCheck);
  AddRow(kContactTextName, u"Name", kRowText);
  AddRow(kContactTextAlignment, u"Alignment", kRowChoice);
  int value = 0;
  // The values run from 0 for Left to 3 for Bottom and are stored as the position, so the order of
  // the texts matters.
  for (const char16_t* option : {u"Left", u"Top", u"Right", u"Bottom"}) AddOption(kContactTextAlignment, option, value++);
  AddRow(kContactTextFont, u"Font", kRowButton);
  SetCheck(kContactTextShow, settings.showName);
  SetText(kContactTextName, settings.name);
  SetChoiceIndex(kContactTextAlignment, settings.position);
  EnableRows();
}

void ContactText::EnableRows() {
  const bool shown = GetCheck(kContactTextShow);
  EnableRow(kContactTextName, shown);
  EnableRow(kContactTextAlignment, shown);
  EnableRow(kContactTextFont, shown);
}

void ContactText::OnInitDialog() {
  EnableRows();
  LDialog::OnInitDialog();
}

void ContactText::OnCommand(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) == kContactTextFont) {
    CFontDlg picker;
    picker.SetFont(settings_.font);
    if (picker.DoModal(hwnd)) picker.GetFont(settings_.font);
    return;
  }
  EnableRows();
  if (list) InvalidateRect(list, nullptr, FALSE);
}

void ContactText::Store() {
  settings_.showName = GetCheck(kContactTextShow);
  settings_.name = GetText(kContactTextName);
  const int position = GetChoiceIndex(kContactTextAlignment);
  // A negative index means no choice, and the record keeps its former position.
  if (position >= 0) settings_.position = position;
}

bool ContactText::OnOK() {
  Store();
  return true;
}
