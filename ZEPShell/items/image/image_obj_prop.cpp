/*
 * Edits the caller's picture settings through rows filled in the constructor. Commands only
 * recompute which rows are enabled; the record behind settings_ is written by Store alone, which
 * OnOK calls and which refuses a box without a size. The record is held by reference, so it must
 * outlive the dialog.
 */
#include "items/image/image_obj_prop.h"

#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/text/decimal_text.h"
#include "foundation/dialogs/pickers/picker_shell.h"
#include "engine/items/image_browse.h"

using foundation::dialogs::DecimalText;

ImageObjProp::ImageObjProp(ImagePictureSettings& settings) : LDialog(u"Image"), settings_(settings) {
  AddRow(kImagePropPath, u"Path", kRowPath);
  SetPathSpec(kImagePropPath,
              {.filter = std::u16string(kImageFilter), .browseName = std::u16string(kImageBrowseName)});
  AddRow(kImagePropWebNote, u"(Use http:// to use an image from the web)", kRowNote);
  AddRow(kImagePropFits, u"Control fits image size", kRowCheck);
  AddRow(kImagePropWidth, u"Width", kRowText);
  AddRow(kImagePropHeight, u"Height", kRowText);
  AddRow(kImagePropStretch, u"Stretch image to dimensions", kRowCheck);
  AddRow(kImagePropKeepAspect, u"Maintain aspect ratio", kRowCheck);
  SetText(kImagePropPath, settings.source);
  SetCheck(kImagePropFits, settings.fitsImage);
  SetText(kImagePropWidth, DecimalText(settings.width));
  SetText(kImagePropHeight, DecimalText(settings.height));
  SetCheck(kImagePropStretch, settings.stretch);
  SetCheck(kImagePropKeepAspect, settings.keepAspect);
  // Sets the row states at construction too, so they are right even when the dialog is never
  // shown.
  EnableRows();
}

void ImageObjProp::EnableRows() {
  const bool box = !GetCheck(kImagePropFits);
  EnableRow(kImagePropWidth, box);
  EnableRow(kImagePropHeight, box);
  EnableRow(kImagePropStretch, box);
  // Proportions matter only when a box is stretched, so this row needs fits off and stretch on.
  EnableRow(kImagePropKeepAspect, box && GetCheck(kImagePropStretch));
}

void ImageObjProp::OnInitDialog() {
  EnableRows();
  LDialog::OnInitDialog();
}

void ImageObjProp::OnCommand(WPARAM, LPARAM) {
  EnableRows();
  // The list exists only while the dialog is shown; repainting it makes changed row states
  // visible.
  if (list) InvalidateRect(list, nullptr, FALSE);
}

std::u16string ImageObjProp::Store() {
  const std::int32_t width = ParseDecimal(GetText(kImagePropWidth));
  const std::int32_t height = ParseDecimal(GetText(kImagePropHeight));
  const bool fits = GetCheck(kImagePropFits);
  // Both checks come before the first write, so a refusal leaves the whole record unchanged. A
  // width of 10 with a height of 0 passes here and fails on the next line. When the picture sets
  // the size, whatever the rows parse to is stored, 0 included.
  if (!fits && width <= 0) return u"You must specify a width greater than 0";
  if (!fits && height <= 0) return u"You must specify a height greater than 0";
  settings_.source = GetText(kImagePropPath);
  settings_.fitsImage = fits;
  settings_.width = width;
  settings_.height = height;
  settings_.stretch = GetCheck(kImagePropStretch);
  settings_.keepAspect = GetCheck(kImagePropKeepAspect);
  return u"";
}

bool ImageObjProp::OnOK() {
  const std::u16string message = Store();
  if (message.empty()) return true;
  foundation::dialogs::ModalMessageBox(hwnd, message.c_str(), u"Error", MB_OK | MB_ICONERROR);
  return false;
}
