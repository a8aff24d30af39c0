/*
 * Edits one shortcut through a list of rows. The constructor defines the rows, FillFromItem copies
 * the shortcut's values into them, EnableRows greys out those that have no effect, and
 * StoreIntoItem writes everything back and lays the shortcut out again. The font and the zoom
 * colour have no value in their rows, so the dialog keeps them in its own fields until they are
 * stored.
 */
#include "items/shortcut/shortcut_dlg.h"

#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/dialogs/pickers/color_dlg.h"
#include "foundation/dialogs/pickers/font_dlg.h"
#include "engine/items/image_browse.h"
#include "items/shortcut/shortcut.h"

// The order of the AddRow calls is the order of the rows, and a path row gets its browse settings
// right after it is added.
ShortcutDlg::ShortcutDlg() : ItemLDialog(u"Shortcut") {
  const PathRowSpec programs{.offerInstalledPrograms = true,
                             .acceptFolders = true,
                             .offerApplets = true,
                             .filter = u"Executables|*.exe;*.lnk|All Files|*.*",
                             .browseName = u"Executables"};
  const PathRowSpec images{.showThumbnails = true,
                           .filter = std::u16string(kImageFilter),
                           .browseName = std::u16string(kImageBrowseName)};
  AddRow(kShortcutTarget, u"Application/Folder to open", kRowPath);
  SetPathSpec(kShortcutTarget, programs);
  AddRow(kShortcutPhoneNumber, u"This item is a phone number", kRowCheck);
  AddRow(kShortcutZoom, u"Display zoom when launched", kRowCheck);
  AddRow(kShortcutZoomColor, u"Zoom color", kRowButton);
  AddRow(kShortcutDefaultIcon, u"Show the default icon", kRowCheck);
  AddRow(kShortcutSmallIcon, u"Show the small icon (applies only to default)", kRowCheck);
  AddRow(kShortcutNormalImage, u"Normal Image:", kRowPath);
  SetPathSpec(kShortcutNormalImage, images);
  AddRow(kShortcutPressedImage, u"Pressed Image:", kRowPath);
  SetPathSpec(kShortcutPressedImage, images);
  AddRow(kShortcutShowText, u"Display text", kRowCheck);
  AddRow(kShortcutDefaultText, u"Display the default text", kRowCheck);
  AddRow(kShortcutText, u"Text to display", kRowText);
  AddRow(kShortcutTextPosition, u"Text position", kRowChoice);
  int value = 0;
  // The options are numbered 0 to 3 in the order of ShortcutTextPosition, so the stored position
  // also serves as the choice's index.
  for (const char16_t* option : {u"Left", u"Right", u"Top", u"Bottom"}) AddOption(kShortcutTextPosition, option, value++);
  AddRow(kShortcutFont, u"Font", kRowButton);
}

// Null when no item is set or the item is not a Shortcut, which the callers check.
Shortcut* ShortcutDlg::Edited() const { return dynamic_cast<Shortcut*>(item); }

void ShortcutDlg::FillFromItem() {
  Shortcut* shortcut = Edited();
  // Fills just once, so a second call, such as the one from OnInitDialog, cannot overwrite values
  // changed in the meantime.
  if (!shortcut || filled_) return;
  filled_ = true;
  font = shortcut->font;
  zoomColor = shortcut->zoomColor;
  SetText(kShortcutTarget, shortcut->target);
  SetCheck(kShortcutPhoneNumber, shortcut->phoneNumber);
  SetCheck(kShortcutZoom, shortcut->zoom);
  SetCheck(kShortcutDefaultIcon, shortcut->defaultIcon);
  SetCheck(kShortcutSmallIcon, shortcut->smallIcon);
  SetText(kShortcutNormalImage, shortcut->normalImagePath);
  SetText(kShortcutPressedImage, shortcut->pressedImagePath);
  SetCheck(kShortcutShowText, shortcut->showText);
  SetCheck(kShortcutDefaultText, shortcut->defaultText);
  SetText(kShortcutText, shortcut->text);
  SetChoiceIndex(kShortcutTextPosition, shortcut->textPosition);
  EnableRows();
}

// The small icon applies to the default icon, the two picture rows to the opposite case. The text
// row needs both a shown label and the default text turned off, because Layout would replace a
// typed text with the target's name.
void ShortcutDlg::EnableRows() {
  const bool defaultIcon = GetCheck(kShortcutDefaultIcon);
  const bool showText = GetCheck(kShortcutShowText);
  EnableRow(kShortcutZoomColor, GetCheck(kShortcutZoom));
  EnableRow(kShortcutSmallIcon, defaultIcon);
  EnableRow(kShortcutNormalImage, !defaultIcon);
  EnableRow(kShortcutPressedImage, !defaultIcon);
  EnableRow(kShortcutDefaultText, showText);
  EnableRow(kShortcutTextPosition, showText);
  EnableRow(kShortcutText, showText && !GetCheck(kShortcutDefaultText));
}

void ShortcutDlg::OnInitDialog() {
  // The rows get their values before the base class sets up the dialog.
  FillFromItem();
  LDialog::OnInitDialog();
}

// The two pickers change the dialog's copies, so the shortcut keeps its old colour and font until
// StoreIntoItem. A cancelled picker changes nothing.
void ShortcutDlg::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case kShortcutZoomColor: {
      CColorDlg picker;
      picker.color = zoomColor;
      if (picker.DoModal(hwnd)) zoomColor = picker.color;
      break;
    }
    case kShortcutFont: {
      CFontDlg picker;
      picker.SetFont(font);
      if (picker.DoModal(hwnd)) picker.GetFont(font);
      break;
    }
    default:
      // Any other command may have come from a check box the other rows depend on, so the enabled
      // states are worked out again and the list is repainted.
      EnableRows();
      if (list) InvalidateRect(list, nullptr, FALSE);
      break;
  }
}

bool ShortcutDlg::StoreIntoItem() {
  Shortcut* shortcut = Edited();
  if (!shortcut) return false;
  const std::u16string target = GetText(kShortcutTarget);
  // Checked before the first write, so a refusal leaves the shortcut as it was. An empty target is
  // accepted when the phone number box is off.
  if (GetCheck(kShortcutPhoneNumber) && target.empty()) return false;
  shortcut->target = target;
  shortcut->phoneNumber = GetCheck(kShortcutPhoneNumber);
  shortcut->zoom = GetCheck(kShortcutZoom);
  shortcut->zoomColor = zoomColor;
  shortcut->defaultIcon = GetCheck(kShortcutDefaultIcon);
  shortcut->smallIcon = GetCheck(kShortcutSmallIcon);
  shortcut->normalImagePath = GetText(kShortcutNormalImage);
  shortcut->pressedImagePath = GetText(kShortcutPressedImage);
  shortcut->showText = GetCheck(kShortcutShowText);
  shortcut->defaultText = GetCheck(kShortcutDefaultText);
  shortcut->text = GetText(kShortcutText);
  const int position = GetChoiceIndex(kShortcutTextPosition);
  // With nothing chosen the index is negative, and the label goes below the icon.
  shortcut->textPosition = position >= 0 ? position : kShortcutTextBottom;
  shortcut->font = font;
  // Comes last because it works from the fields just stored. It may also change them: the default
  // icon is turned off if it cannot be loaded, and a default text replaces the typed one.
  shortcut->Layout();
  return true;
}

bool ShortcutDlg::OnOK() {
  // For a shortcut, the one reason for a refusal is a ticked phone number box with an empty
  // target, which is what the message says.
  if (StoreIntoItem()) return true;
  foundation::dialogs::ModalMessageBox(hwnd, u"You must specify a phone number to dial", u"Error", MB_OK | MB_ICONERROR);
  return false;
}
