// An image widget's ".item" file: the record and the picture it names. The item is read as one not
// yet saved, so a web address in the record waits instead of downloading.
#include <cstdint>
#include <memory>

#include "engine/items/item.h"
#include "engine/items/item_factory.h"
#include "engine/pages/item_files.h"
#include "item_page.h"
#include "items/item_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    RegisterLauncherItemTypes(ItemTypes());
    return true;
  }();
  (void)registered;
  if (!fuzz::PutPageFile({data, size})) return 0;
  Page page(fuzz::kPageFolder);
  const std::unique_ptr<Item> item = LoadItemFile(fuzz::kPageFolder + u"\\0.item", &page, -1, false);
  return 0;
}
