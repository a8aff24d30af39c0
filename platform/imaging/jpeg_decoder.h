// JPEG through libjpeg-turbo: baseline and progressive, grey, YCbCr, RGB and Adobe CMYK.
#pragma once

#include <cstdint>
#include <span>

#include "imaging/picture.h"

namespace ce::imaging {

bool LooksLikeJpeg(std::span<const std::uint8_t> data);
DecodeResult DecodeJpeg(std::span<const std::uint8_t> data);

}  // namespace ce::imaging
