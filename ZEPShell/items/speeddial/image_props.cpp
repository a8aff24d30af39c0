/*
 * Edits a picture record through rows: the constructor loads them, and Store checks the size and
 * writes the record on OK. The width and height rows are usable just while the custom size is
 * checked, and EnableRows has to follow a change of that check.
 */
#include "items/speeddial/image_props.h"

#include "engine/items/image_browse.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/dialogs/pickers/picker_shell.h"
#include "foundation/text/decimal_text.h"

using foundation::dialogs::DecimalText;

ImageProps::ImageProps(ContactPictureSettings& settings) : LDialog(u"Custom Picture"), settings_(settings) {
  AddRow(kImagePropsPath, u"Picture Path", kRowPath);
  SetPathSpec(kImagePropsPath,
              {.filter = std::u16string(kImageFilter), .browseName = std::u16string(kImageBrowseName)});
  AddRow(kImagePropsCustomSize, u"Use custom image size", kRowCheck);
  AddRow(kImagePropsWidth, u"Width", kRowText);
  AddRow(kImagePropsHeight, u"Height", kRowText);
  SetText(kImagePropsPath, settings.path);
  SetCheck(kImagePropsCustomSize, settings.customSize);
  SetText(kImagePropsWidth, DecimalText(settings.width));
  SetText(kImagePropsHeight, DecimalText(settings.height));
  EnableRows();
}

void ImageProps::EnableRows() {
  const bool custom = GetCheck(kImagePropsCustomSize);
  EnableRow(kImagePropsWidth, custom);
  EnableRow(kImagePropsHeight, custom);
}

void ImageProps::OnInitDialog() {
  EnableRows();
  LDialog::OnInitDialog();
}

void ImageProps::OnCommand(WPARAM, LPARAM) {
  EnableRows();
  if (list) InvalidateRect(list, nullptr, FALSE);
}

bool ImageProps::Store() {
  const bool custom = GetCheck(kImagePropsCustomSize);
  const std::int32_t width = ParseDecimal(GetText(kImagePropsWidth));
  const std::int32_t height = ParseDecimal(GetText(kImagePropsHeight));
  // Both sizes are tested before the first write, so a refusal leaves the record whole. Without
  // the custom size they go unchecked: 0 by 0 is stored as it stands, while 10 by -1 with the
  // check set is refused.
  if (custom && (width <= 0 || height <= 0)) return false;
  settings_.path = GetText(kImagePropsPath);
  settings_.customSize = custom;
  settings_.width = width;
  settings_.height = height;
  return true;
}

bool ImageProps::OnOK() {
  if (Store()) return true;
  foundation::dialogs::ModalMessageBox(hwnd, u"Invalid size entered", u"Error", MB_OK | MB_ICONERROR);
  // False keeps the dialog open, so the user can correct the size.
  return false;
}
