// Picks the decoder by the first bytes of the data (never by a file name).
#pragma once

#include <cstdint>
#include <span>

#include "imaging/picture.h"

namespace ce::imaging {

DecodeResult DecodePicture(std::span<const std::uint8_t> data);

}  // namespace ce::imaging
