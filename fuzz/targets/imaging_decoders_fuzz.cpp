// Encoded pictures as libce's imaging decoders take them (PNG, JPEG, GIF, BMP by their first
// bytes), with their size limits.
#include <cstdint>

#include "imaging/decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ce::imaging::DecodePicture({data, size});
  return 0;
}
