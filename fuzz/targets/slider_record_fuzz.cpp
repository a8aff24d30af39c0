// A slider's ".item" file as a page reads it: the record, then the layout it asks for (its
// pictures, the knob's start, the cache of its size). Its script file has a target of its own.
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
