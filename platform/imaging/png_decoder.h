// PNG through libpng: every colour type and depth, tRNS as alpha.
#pragma once

#include <cstdint>
#include <span>

#include "imaging/picture.h"

namespace ce::imaging {

bool LooksLikePng(std::span<const std::uint8_t> data);
DecodeResult DecodePng(std::span<const std::uint8_t> data);

}  // namespace ce::imaging
