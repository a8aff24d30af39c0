// A page folder as the desktop reads it, with every item type the program knows: the input's first
// byte says which file the rest is, an item's ".item" record (its type id inside picks the reader)
// or the page's "page.dat". Image records have a target of their own, which reads them as not yet
// saved: read here, a web address would start a download.
#include <cstdint>
#include <cstring>

#include "engine/items/item_type.h"
#include "item_page.h"
#include "program/item_registration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    RegisterItemTypes();
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  const bool settings = (data[0] & 1) != 0;
  std::uint32_t type = 0;
  if (!settings && size >= 5) std::memcpy(&type, data + 1, sizeof type);
  if (!settings && type == static_cast<std::uint32_t>(kImageObj)) return 0;
  fuzz::LoadPageWith({data + 1, size - 1}, settings ? u"page.dat" : u"0.item");
  return 0;
}
