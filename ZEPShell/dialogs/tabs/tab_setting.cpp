/*
 * Builds the shared path-row spec for tab pictures: thumbnails, image filter and browse name.
 */
#include "dialogs/tabs/tab_setting.h"

#include "engine/items/image_browse.h"

PathRowSpec TabImageSpec() {
  return PathRowSpec{.showThumbnails = true, .filter = std::u16string(kImageFilter),
                     .browseName = std::u16string(kImageBrowseName)};
}
