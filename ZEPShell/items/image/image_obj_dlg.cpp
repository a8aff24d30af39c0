/*
 * Runs the image widget's main properties dialog on working copies, so the item keeps its old
 * settings until OK. The item is assigned after construction; FillFromItem then copies its values
 * once, the row commands edit the copies directly or through sub-dialogs, and OnOK has
 * StoreIntoItem check the name, write everything back and load the picture. A refused name keeps
 * the dialog open.
 */
#include "items/image/image_obj_dlg.h"

#include "engine/items/item_host.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "items/image/image_obj.h"
#include "items/image/image_obj_upd.h"

ImageObjDlg::ImageObjDlg() : ItemLDialog(u"Image") {
  AddRow(kImageName, u"Name", kRowText);
  AddRow(kImagePicture, u"Image", kRowButton);
  AddRow(kImageUpdating, u"Updating", kRowButton);
  AddRow(kImageTapScript, u"Script (OnTap)", kRowButton);
  AddRow(kImageHoldScript, u"Script (OnHold)", kRowButton);
  AddRow(kImageSendTapUnder, u"Send tap to object underneath", kRowCheck);
}

ImageObj* ImageObjDlg::Edited() const { return dynamic_cast<ImageObj*>(item); }

void ImageObjDlg::FillFromItem() {
  ImageObj* image = Edited();
  // A caller may fill and edit the dialog before showing it, so the second call, from
  // OnInitDialog, must not overwrite those edits.
  if (!image || filled_) return;
  filled_ = true;
  script = image->script;
  picture = {.source = image->source,
             .fitsImage = image->fitsImage,
             .width = image->width,
             .height = image->height,
             .stretch = image->stretch,
             .keepAspect = image->keepAspect};
  periodic = image->periodic;
  interval = image->interval;
  SetText(kImageName, image->name);
  SetCheck(kImageSendTapUnder, image->sendTapUnder);
}

void ImageObjDlg::OnInitDialog() {
  FillFromItem();
  LDialog::OnInitDialog();
}

void ImageObjDlg::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case kImagePicture: {
      // ImageObjProp writes into `picture` itself on OK, so its result needs no check; ImageObjUpd
      // below holds its own values, which are copied back only after OK.
      ImageObjProp dialog(picture);
      dialog.DoModal(hwnd);
      break;
    }
    case kImageUpdating: {
      ImageObjUpd dialog(periodic, interval);
      if (dialog.DoModal(hwnd)) {
        periodic = dialog.periodic;
        interval = dialog.interval;
      }
      break;
    }
    case kImageTapScript:
      item->Host().EditScript(hwnd, item, script, u"");
      break;
    case kImageHoldScript:
      item->Host().EditScript(hwnd, item, script, kEventOnHold);
      break;
    default:
      break;
  }
}

std::u16string ImageObjDlg::StoreIntoItem() {
  ImageObj* image = Edited();
  if (!image) return u"";
  const std::u16string name = GetText(kImageName);
  if (name.empty()) return u"You must specify a name for this object";
  const ImageItem* same = FindImageOnCurrentPage(name);
  // An image may keep its own name, hence the test for a different object. Nothing has been
  // written yet, so a refusal leaves the item as it was.
  if (same && same != image) return u"An image with that name already exists";
  // Runs while the item still has its old name and cachePath, both replaced below. A change of
  // case only, such as Logo to logo, skips it.
  if (_wcsicmp(name.c_str(), image->name.c_str()) != 0) image->DeleteCacheFile();
  image->sendTapUnder = GetCheck(kImageSendTapUnder);
  image->source = picture.source;
  image->fitsImage = picture.fitsImage;
  image->width = picture.width;
  image->height = picture.height;
  image->stretch = picture.stretch;
  image->keepAspect = picture.keepAspect;
  image->loadSource = image->source;
  image->cachePath.clear();
  image->name = name;
  image->script = script;
  image->periodic = periodic;
  image->interval = interval;
  // Comes last because it loads from loadSource and restarts the timer, so it needs the values
  // just stored.
  image->LoadImage();
  return u"";
}

bool ImageObjDlg::OnOK() {
  const std::u16string message = StoreIntoItem();
  if (message.empty()) return true;
  foundation::dialogs::ModalMessageBox(hwnd, message.c_str(), u"Error", MB_OK | MB_ICONERROR);
  return false;
}
