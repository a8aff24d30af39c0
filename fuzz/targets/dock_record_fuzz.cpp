// A dock's ".item" file as a page reads it: the dock record, then the children of its folder,
// which holds one child of its own and, as a theme might, a dock.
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
  // The same bytes as a child: a dock inside a dock is skipped, anything else read.
  fuzz::LoadPageWith({data, size}, u"0.item", u"Dock_Apps\\0.item");
  return 0;
}
