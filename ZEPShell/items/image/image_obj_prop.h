// ImageObjProp: the "Image" sub-dialog of the image widget: where the picture comes from and how
// it fills the box. It edits the settings record it is given, on OK only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/dialogs/list/list_dialog.h"

struct ImagePictureSettings {
  std::u16string source;
  bool fitsImage = true;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool stretch = false;
  bool keepAspect = true;
};

enum ImageObjPropRow : int {
  kImagePropPath = 100,
  kImagePropWebNote = 200,
  kImagePropFits = 300,
  kImagePropWidth = 400,
  kImagePropHeight = 500,
  kImagePropStretch = 600,
  kImagePropKeepAspect = 700,
};

class ImageObjProp final : public LDialog {
 public:
  explicit ImageObjProp(ImagePictureSettings& settings);

  void EnableRows();
  // The message OK shows, or empty when the rows are stored into the record.
  std::u16string Store();

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  ImagePictureSettings& settings_;
};
