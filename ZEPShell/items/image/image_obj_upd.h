// ImageObjUpd: the "Updating" sub-dialog of the image widget: whether and how often the picture
// is loaded again.
#pragma once

#include <cstdint>

#include "foundation/dialogs/list/list_dialog.h"

enum ImageObjUpdRow : int {
  kImageUpdPeriodic = 100,
  kImageUpdInterval = 200,
};

class ImageObjUpd final : public LDialog {
 public:
  ImageObjUpd(bool periodic, std::int32_t interval);

  void EnableRows();
  // False when periodic updates have no interval above 0; otherwise takes the rows into
  // `periodic` and `interval` (the interval only while periodic).
  bool Store();

  bool periodic;
  std::int32_t interval;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;
};
