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

// Every intermediate is cut back to 16 bits (nothing is lost, see above), which lets the
// compiler keep eight or sixteen pixels in one vector.
inline constexpr Pixel Blend(Pixel src, Pixel dst, unsigned weight) {
  using U16 = std::uint16_t;
  const U16 w = static_cast<U16>(weight);
  const U16 v = static_cast<U16>(32u - weight);
  const U16 r = static_cast<U16>(static_cast<U16>((src >> 11) * w + (dst >> 11) * v + 16u) >> 5);
  const U16 g = static_cast<U16>(static_cast<U16>(((src >> 5) & 63u) * w + ((dst >> 5) & 63u) * v + 16u) >> 5);
  const U16 b = static_cast<U16>(static_cast<U16>((src & 31u) * w + (dst & 31u) * v + 16u) >> 5);
  return static_cast<Pixel>((r << 11) | (g << 5) | b);
}

// The row loops, built for AVX2 and for the baseline; the one the processor can run is picked
// once when the library is loaded.
void KeyedRow(Pixel* __restrict dst, const Pixel* __restrict src, int n, Pixel key);
void MaskedRow(Pixel* __restrict dst, const Pixel* __restrict src, const Pixel* __restrict mask, int n);
void AlphaRow(Pixel* __restrict dst, const Pixel* __restrict src, int n, unsigned w);
// Constant alpha that leaves out the source's colour key.
void KeyedAlphaRow(Pixel* __restrict dst, const Pixel* __restrict src, int n, unsigned w, Pixel key);
// dst[i] = src[columns[i]]: a row of a stretch.
void GatherRow(Pixel* __restrict dst, const Pixel* __restrict src, const int* __restrict columns, int n);

}  // namespace ce::display
