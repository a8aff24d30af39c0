// TabSetting: the working copy of one tab while the tab dialogs edit it, and the browse options of
// their image rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/dialogs/list/list_rows.h"

struct TabSetting {
  std::u16string pageName;
  std::u16string unselectedImage;
  std::u16string selectedImage;  // optional
  std::u16string previewImage;   // optional
  std::int32_t notifier = 0;     // a TabNotifierKind

  bool operator==(const TabSetting&) const = default;
};

using TabSettings = std::vector<TabSetting>;

// Image files, with thumbnails, remembered as "Graphics".
PathRowSpec TabImageSpec();
