// ImageObjDlg: the image widget's properties dialog. It edits copies of the script and of the
// picture and updating settings, and on OK needs a name no other image of the page has.
#pragma once

#include <cstdint>
#include <string>

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"
#include "items/image/image_obj_prop.h"

class ImageObj;

enum ImageObjDlgRow : int {
  kImageName = 100,
  kImagePicture = 200,
  kImageUpdating = 300,
  kImageTapScript = 400,
  kImageHoldScript = 500,
  kImageSendTapUnder = 600,
};

class ImageObjDlg final : public ItemLDialog {
 public:
  ImageObjDlg();

  // The rows and copies take the edited image's values; DoModal does it when the dialog starts.
  void FillFromItem();
  // The message OK shows, or empty when everything was stored into the item and it loaded.
  std::u16string StoreIntoItem();

  Script script;
  ImagePictureSettings picture;
  bool periodic = false;
  std::int32_t interval = 0;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  ImageObj* Edited() const;

  bool filled_ = false;
};
