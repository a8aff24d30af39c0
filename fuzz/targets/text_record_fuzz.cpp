// A custom text's ".item" file as a page reads it: the record, then the expansion of whatever
// text it holds (parameters without their "%", keys inside values, line breaks) and its watching,
// then a save of what was read.
#include <cstddef>
#include <cstdint>

#include "info_item_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::LoadInfoItemOnPage(data, size);
}
