// A speed dial's ".item" file as a page reads it: the record, then the rebuild it asks for (the
// contact's or the file's picture at the size it names, the name measured in its font).
#include <cstdint>

#include "engine/items/item_factory.h"
#include "item_page.h"
#include "items/item_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    RegisterLauncherItemTypes(ItemTypes());
    return true;
  }();
  (void)registered;
  fuzz::LoadPageWith({data, size});
  return 0;
}
