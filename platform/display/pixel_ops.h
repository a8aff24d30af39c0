// The rasterizer's row loops over RGB565 pixels. Plain loops over restrict pointers with no calls
// inside, so that the compiler turns them into vector code.
//
// Blending works on each channel with a weight w from 0 to 32:
//   out = (src * w + dst * (32 - w) + 16) >> 5      (rounded to nearest)
// so w = 0 keeps the target and w = 32 gives the source exactly. Every product fits in 16 bits
// (63 * 32 + 16 < 65536), which lets the loops run on 16-bit lanes.
#pragma once

#include <cstdint>

namespace ce::display {

using Pixel = std::uint16_t;

// The weight of a constant-alpha blit, from the grey it is given as: the top five bits of its
// green, 0 to 31 (a grey of level l gives l / 8; full weight is never reached).
inline constexpr unsigned AlphaWeightOfGrey(Pixel grey) { return (grey >> 6) & 31u; }

// The weight of a mask pixel: its green (six bits, the finest channel of a grey) halved with
// rounding, so black gives 0 and white (green 63) gives the full 32.
inline constexpr unsigned MaskWeight(Pixel mask) { return (((mask >> 5) & 63u) + 1u) >> 1; }

inline constexpr Pixel Blend(Pixel src, Pixel dst, unsigned w) {
  const unsigned v = 32u - w;
  const unsigned r = ((src >> 11) * w + (dst >> 11) * v + 16u) >> 5;
  const unsigned g = (((src >> 5) & 63u) * w + ((dst >> 5) & 63u) * v + 16u) >> 5;
  const unsigned b = ((src & 31u) * w + (dst & 31u) * v + 16u) >> 5;
  return static_cast<Pixel>((r << 11) | (g << 5) | b);
}

inline void KeyedRow(Pixel* __restrict dst, const Pixel* __restrict src, int n, Pixel key) {
  for (int i = 0; i < n; ++i) {
    const Pixel s = src[i];
    dst[i] = s == key ? dst[i] : s;
  }
}

inline void MaskedRow(Pixel* __restrict dst, const Pixel* __restrict src, const Pixel* __restrict mask,
                      int n) {
  for (int i = 0; i < n; ++i) dst[i] = Blend(src[i], dst[i], MaskWeight(mask[i]));
}

inline void AlphaRow(Pixel* __restrict dst, const Pixel* __restrict src, int n, unsigned w) {
  for (int i = 0; i < n; ++i) dst[i] = Blend(src[i], dst[i], w);
}

// Constant alpha that leaves out the source's colour key.
inline void KeyedAlphaRow(Pixel* __restrict dst, const Pixel* __restrict src, int n, unsigned w, Pixel key) {
  for (int i = 0; i < n; ++i) {
    const Pixel s = src[i];
    const Pixel blended = Blend(s, dst[i], w);
    dst[i] = s == key ? dst[i] : blended;
  }
}

}  // namespace ce::display
