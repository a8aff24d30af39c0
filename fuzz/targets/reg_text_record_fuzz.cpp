// A registry text's ".item" file as a page reads it: the record (the watched value, its format,
// the font and alignment twice), then its watch and refresh, then a save of what was read.
#include <cstddef>
#include <cstdint>

#include "info_item_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::LoadInfoItemOnPage(data, size);
}
