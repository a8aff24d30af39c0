// MiscPage: the "Miscellaneous" settings page: low-memory mode, launch animations (theme flags of
// the page manager), the touch-friendly volume control and its skin, moving and dialling.
#pragma once

#include "foundation/dialogs/list/list_dialog.h"

class PageManager;

enum MiscPageRow : int {
  kMiscLowMemMode = 100,
  kMiscOverrideLaunchAnimations = 200,
  kMiscShowLaunchAnimations = 300,
  kMiscUseNewVolume = 400,
  kMiscVolumeSkin = 500,
  kMiscTouchMove = 600,
  kMiscSpeedDial = 700,
};

class MiscPage final : public LDialog {
 public:
  // The launch animation rows show and store the flags of `manager`'s theme; without one they show
  // the flags' defaults and store nothing.
  explicit MiscPage(PageManager* manager);

  // Stores every row; always true.
  bool OnOK() override;

 private:
  PageManager* manager_;
};
