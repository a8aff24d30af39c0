// GIF through giflib: the first frame on the logical screen, its transparent colour as alpha 0.
#pragma once

#include <cstdint>
#include <span>

#include "imaging/picture.h"

namespace ce::imaging {

bool LooksLikeGif(std::span<const std::uint8_t> data);
DecodeResult DecodeGif(std::span<const std::uint8_t> data);

}  // namespace ce::imaging
