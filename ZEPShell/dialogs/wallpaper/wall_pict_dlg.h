// WallPictDlg: the "Picture Wallpaper" page: the picture file and how it covers the screen
// (centred, stretched or tiled). Its OK refuses a path that names no file.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/dialogs/list/list_dialog.h"

enum WallPictRow : int {
  kWallPictPath = 100,
  kWallPictCenter = 200,
  kWallPictStretch = 300,
  kWallPictTile = 400,
};

// How the picture covers the screen.
enum WallPictMode : std::int32_t {
  kPictStretch = 0,
  kPictCenter = 1,
  kPictTile = 2,
};

class WallPictDlg final : public LDialog {
 public:
  // Shows `path` and checks the row of `mode` (any mode but centre and stretch checks "Tile").
  WallPictDlg(std::u16string path, std::int32_t mode);

  // After a true DoModal.
  const std::u16string& Path() const { return path_; }
  std::int32_t Mode() const { return mode_; }

  bool OnOK() override;

 private:
  std::u16string path_;
  std::int32_t mode_;
};
