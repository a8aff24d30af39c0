// A notifier's ".item" file as a page reads it: the record, its background, the counts it
// reads and the values it registers for (a root or kind out of range among them).
#include <cstdint>

#include "engine/events/ui_thread_work.h"
#include "engine/items/item_factory.h"
#include "info/info_item_types.h"
#include "item_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    RegisterInfoItemTypes(ItemTypes());
    return true;
  }();
  (void)registered;
  fuzz::LoadPageWith({data, size});
  // Scripts the load queued for later went with the page.
  DiscardPostedUiWork();
  return 0;
}
