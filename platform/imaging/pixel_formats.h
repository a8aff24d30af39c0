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

// Each colour times alpha / 255, rounded; red and blue are scaled together in one word.
inline std::uint32_t Premultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  std::uint32_t rb = (argb & 0x00FF00FFu) * a + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t g = ((argb >> 8) & 0xFFu) * a + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xFFu;
  return (a << 24) | rb | (g << 8);
}
std::uint32_t Unpremultiply(std::uint32_t pargb);

}  // namespace ce::imaging
