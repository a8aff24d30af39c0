// The pixel formats a bitmap can be created in and lent out as. Bitmaps keep 32-bit ARGB; these
// convert rows of it to and from the other formats.
#pragma once

#include <cstdint>

#include "ce/imaging.h"

namespace ce::imaging {

struct PixelFormatInfo {
  PixelFormatID id;
  std::uint32_t bytes_per_pixel;
  void (*from_argb)(const std::uint32_t* argb, std::uint8_t* out, std::uint32_t count);
  void (*to_argb)(const std::uint8_t* in, std::uint32_t* argb, std::uint32_t count);
};

// Nothing for a format the bitmaps do not offer (indexed, 48- and 64-bit).
const PixelFormatInfo* FindPixelFormat(PixelFormatID id);
inline bool FormatHasAlpha(PixelFormatID id) { return (id & PixelFormatAlpha) != 0; }

std::uint32_t Premultiply(std::uint32_t argb);
std::uint32_t Unpremultiply(std::uint32_t pargb);

}  // namespace ce::imaging
