// An agenda's ".item" file as a page reads it: the record, the layout and drawing of whatever
// sizes, counts and image paths it holds, then a save of what was read.
#include <cstdint>

#include "engine/items/item.h"
#include "engine/items/item_factory.h"
#include "engine/pages/item_files.h"
#include "foundation/surfaces/surface.h"
#include "info/info_item_types.h"
#include "item_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    RegisterInfoItemTypes(ItemTypes());
    return true;
  }();
  (void)registered;
  if (!fuzz::PutPageFile({data, size})) return 0;
  DeleteFilesMatching(u"\\Fuzz\\Page_Saved\\*.*");
  CreateFolderPath(u"\\Fuzz\\Page_Saved");
  Page page(fuzz::kPageFolder);
  ItemList items;
  LoadItemsOfFolder(fuzz::kPageFolder, &page, false, items);
  Surface screen(RECT{0, 0, 240, 320});
  for (auto& item : items) {
    item->Draw(&screen);
    SaveItemInFolder(*item, u"\\Fuzz\\Page_Saved");
  }
  return 0;
}
