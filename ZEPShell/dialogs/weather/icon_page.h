// IconPage: one set of weather icons, its folder and the layout of its file names.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/dialogs/list/list_dialog.h"

enum IconPageRow : int {
  kIconFolder = 100,
  kIconType = 200,
};

// The layouts of an icon set's file names.
inline constexpr std::int32_t kIconTypeWeatherPanel = 0;
inline constexpr std::int32_t kIconTypeAccuweather = 1;

class IconPage final : public LDialog {
 public:
  // Any type but 0 shows as the second layout.
  IconPage(std::u16string title, std::u16string folder, std::int32_t type);

  // Takes the rows into `folder` and `type` (0 or 1); the folder is not checked.
  bool OnOK() override;

  std::u16string folder;
  std::int32_t type;
};
