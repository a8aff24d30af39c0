// A task count's ".item" file as a page reads it: the record (the option and the font twice),
// then its listening, then a save of what was read.
#include <cstddef>
#include <cstdint>

#include "info_item_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::LoadInfoItemOnPage(data, size);
}
