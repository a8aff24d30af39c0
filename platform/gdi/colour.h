// The platform's colour rules. COLORREF is 0x00BBGGRR. RGB565 narrows by dropping low bits and widens
// by repeating the high bits, so 0xF81F and RGB(255, 0, 255) map onto each other exactly.
#pragma once

#include <cstdint>

#include "ce/types.h"

namespace ce::gdi {

inline constexpr std::uint16_t ColourTo565(COLORREF c) {
  const std::uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

inline constexpr COLORREF ColourFrom565(std::uint16_t p) {
  const std::uint32_t r5 = p >> 11, g6 = (p >> 5) & 0x3F, b5 = p & 0x1F;
  const std::uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
  return r | (g << 8) | (b << 16);
}

inline constexpr std::uint16_t ColourTo555(COLORREF c) {
  const std::uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return static_cast<std::uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

inline constexpr COLORREF ColourFrom555(std::uint16_t p) {
  const std::uint32_t r5 = (p >> 10) & 0x1F, g5 = (p >> 5) & 0x1F, b5 = p & 0x1F;
  const std::uint32_t r = (r5 << 3) | (r5 >> 2), g = (g5 << 3) | (g5 >> 2), b = (b5 << 3) | (b5 >> 2);
  return r | (g << 8) | (b << 16);
}

// 0x00RRGGBB, the order of a 32-bit DIB pixel (bytes blue, green, red, reserved).
inline constexpr std::uint32_t ColourToXrgb(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline constexpr COLORREF ColourFromXrgb(std::uint32_t p) {
  return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

// What a colour becomes on a 1-bit surface when drawn (not blitted): light colours are white.
inline constexpr bool ColourIsLight(COLORREF c) {
  return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) >= 384;
}

static_assert(ColourTo565(0xFF00FF) == 0xF81F);
static_assert(ColourFrom565(0xF81F) == 0xFF00FF);
static_assert(ColourFrom565(0xFFFF) == 0xFFFFFF);

}  // namespace ce::gdi
