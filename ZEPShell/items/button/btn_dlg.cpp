/*
 * Lets the user edit a button's pictures, label, scripts and pressed pages. The rows and the
 * script, font and page members are filled together, changed by the user and the pickers, and
 * stored in one go by StoreIntoItem, which ends with a new layout of the button. The label's text
 * and position rows follow the "Display Text" check, and are set again after each command that
 * opens no editor or picker.
 */
#include "items/button/btn_dlg.h"

#include "engine/items/image_browse.h"
#include "engine/items/item.h"
#include "engine/items/item_host.h"
#include "engine/pagepicker/page_except.h"
#include "foundation/dialogs/pickers/font_dlg.h"
#include "foundation/files/file_system.h"
#include "items/button/button.h"
#include "foundation/dialogs/framework/modal_message_box.h"

namespace {

constexpr std::u16string_view kPressedPagesPrompt = u"Check the pages this button should display as pressed on:";

}  // namespace

BtnDlg::BtnDlg() : ItemLDialog(u"Button") {
  const PathRowSpec images{.filter = std::u16string(kImageFilter),
                           .browseName = std::u16string(kImageBrowseName)};
  AddRow(kBtnNormalImage, u"Normal Image", kRowPath);
  SetPathSpec(kBtnNormalImage, images);
  AddRow(kBtnPressedImage, u"Pressed Image", kRowPath);
  SetPathSpec(kBtnPressedImage, images);
  AddRow(kBtnTapScript, u"Script (OnTap)", kRowButton);
  AddRow(kBtnHoldScript, u"Script (OnHold)", kRowButton);
  AddRow(kBtnTapText, u"Tapping Text Executes Script", kRowCheck);
  AddRow(kBtnPressedPages, u"Pressed Pages", kRowButton);
  AddRow(kBtnDisplayText, u"Display Text", kRowCheck);
  AddRow(kBtnText, u"Text to Display", kRowText);
  AddRow(kBtnTextPosition, u"Text Position", kRowChoice);
  int value = 0;
  // The values 0 to 3 are stored as the button's text position, so reordering these names would
  // change what saved buttons mean.
  for (const char16_t* option : {u"Left", u"Top", u"Right", u"Bottom"}) AddOption(kBtnTextPosition, option, value++);
  AddRow(kBtnFont, u"Font", kRowButton);
}

Button* BtnDlg::Edited() const { return dynamic_cast<Button*>(item); }

void BtnDlg::FillFromItem() {
  Button* button = Edited();
  // A second call would overwrite what the user has edited. The flag is set only once there is a
  // button, so a call made before `item` is set can be repeated later.
  if (!button || filled_) return;
  filled_ = true;
  script = button->script;
  font = button->font;
  pressedPages = button->pressedPages;
  SetText(kBtnNormalImage, button->normalImagePath);
  SetText(kBtnPressedImage, button->pressedImagePath);
  SetCheck(kBtnTapText, button->tapText);
  SetCheck(kBtnDisplayText, button->showText);
  SetText(kBtnText, button->text);
  SetChoiceIndex(kBtnTextPosition, button->textPosition);
  EnableLabelRows();
}

// Disabling a row does not clear it: its text and position are still read on OK and kept for when
// the label is switched on again.
void BtnDlg::EnableLabelRows() {
  const bool labelled = GetCheck(kBtnDisplayText);
  EnableRow(kBtnText, labelled);
  EnableRow(kBtnTextPosition, labelled);
}

void BtnDlg::OnInitDialog() {
  // Comes before the base class, so the rows already hold their values when it sets up the dialog.
  FillFromItem();
  LDialog::OnInitDialog();
}

void BtnDlg::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case kBtnTapScript:
      item->Host().EditScript(hwnd, item, script, u"");
      break;
    case kBtnHoldScript:
      item->Host().EditScript(hwnd, item, script, kEventOnHold);
      break;
    case kBtnPressedPages: {
      PageExcept picker;
      picker.instruction = std::u16string(kPressedPagesPrompt);
      picker.pages = pressedPages;
      // The picker works on its own list, so cancelling it leaves the dialog's pages as they were.
      if (picker.DoModal(hwnd)) pressedPages = picker.pages;
      break;
    }
    case kBtnFont: {
      CFontDlg picker;
      picker.SetFont(font);
      if (picker.DoModal(hwnd)) picker.GetFont(font);
      break;
    }
    default:
      // Changes of the check rows arrive here. Which row changed is not looked at; the label rows
      // are simply set from the check's present state.
      EnableLabelRows();
      if (list) InvalidateRect(list, nullptr, FALSE);
      break;
  }
}

bool BtnDlg::StoreIntoItem() {
  Button* button = Edited();
  if (!button) return false;
  const std::u16string normal = GetText(kBtnNormalImage);
  // Has to stand before the first assignment, or a refused OK would leave the button half changed.
  if (!FileExists(normal)) return false;
  button->script = script;
  button->font = font;
  button->pressedPages = pressedPages;
  button->normalImagePath = normal;
  // Stored without a check: a button with no pressed picture goes on showing its normal one.
  button->pressedImagePath = GetText(kBtnPressedImage);
  button->showText = GetCheck(kBtnDisplayText);
  button->text = GetText(kBtnText);
  const int position = GetChoiceIndex(kBtnTextPosition);
  // A negative index means nothing is chosen, and the text then goes below the picture.
  button->textPosition = position >= 0 ? position : kButtonTextBottom;
  button->tapText = GetCheck(kBtnTapText);
  // Last, because it loads the pictures and measures the text from the fields just stored.
  button->Layout();
  return true;
}

bool BtnDlg::OnOK() {
  if (StoreIntoItem()) return true;
  foundation::dialogs::ModalMessageBox(hwnd, u"You must specify a valid normal image", u"Error", MB_OK | MB_ICONERROR);
  return false;
}
