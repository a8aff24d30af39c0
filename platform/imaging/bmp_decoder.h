// Windows bitmaps: 1, 4, 8, 16, 24 and 32 bits per pixel, BI_RGB and BI_BITFIELDS, rows stored
// bottom-up or top-down. Every header field is checked against the file before it is used.
#pragma once

#include <cstdint>
#include <span>

#include "imaging/picture.h"

namespace ce::imaging {

bool LooksLikeBmp(std::span<const std::uint8_t> data);
DecodeResult DecodeBmp(std::span<const std::uint8_t> data);

}  // namespace ce::imaging
