// ImageProps: the speed dial's "Custom Picture" sub-dialog: the picture file shown without the
// contact's picture and the size the contact's picture is stretched to. It edits the record it is
// given, on OK only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/dialogs/list/list_dialog.h"

struct ContactPictureSettings {
  std::u16string path;
  bool customSize = false;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

enum ImagePropsRow : int {
  kImagePropsPath = 100,
  kImagePropsCustomSize = 200,
  kImagePropsWidth = 300,
  kImagePropsHeight = 400,
};

class ImageProps final : public LDialog {
 public:
  explicit ImageProps(ContactPictureSettings& settings);

  void EnableRows();
  // False, and nothing stored, for a custom size of 0 or less.
  bool Store();

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  ContactPictureSettings& settings_;
};
