// WallSlideDlg: the "Slideshow" page: the folder whose pictures take turns and the minutes between
// two of them. Its OK refuses a folder that does not exist and an interval under one minute.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/dialogs/list/list_dialog.h"

enum WallSlideRow : int {
  kWallSlideFolder = 100,
  kWallSlideMinutes = 200,
};

class WallSlideDlg final : public LDialog {
 public:
  WallSlideDlg(std::u16string folder, std::int32_t minutes);

  // After a true DoModal.
  const std::u16string& Folder() const { return folder_; }
  std::int32_t Minutes() const { return minutes_; }

  bool OnOK() override;

 private:
  std::u16string folder_;
  std::int32_t minutes_;
};
