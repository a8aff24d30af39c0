// A grid's ".item" file as a page reads it: the grid record, then, for a widget grid, the hosted
// items its cells name in its folder, which holds the same bytes as a grid would nest itself.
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
  fuzz::LoadPageWith({data, size}, u"0.item", u"Grid_0\\0.item");
  return 0;
}
