// Copies pixels between rasters for the blit calls: raster operations, colour keys, nearest-pixel
// stretching and the platform's 1-bit rules, with pixman for the plain copies it does best.
#pragma once

#include <cstdint>

#include "gdi/device_context.h"

namespace ce::gdi {

enum class BlitOp { kCopy, kAnd, kPaint, kInvert, kNotCopy, kKey };

// How source pixels become destination values. From 1 bit: white takes the destination DC's
// background colour, black its text colour. To 1 bit: pixels equal to the source DC's background
// colour become white, all others black.
struct BlitColours {
  COLORREF source_bk = 0xFFFFFF;
  COLORREF dest_bk = 0xFFFFFF;
  COLORREF dest_text = 0x000000;
};

struct BlitRequest {
  RECT dest;          // target coordinates of the destination DC
  const Raster* source;
  RECT source_rect;   // source raster coordinates; a different size stretches
  BlitOp op = BlitOp::kCopy;
  COLORREF key = 0;   // kKey: source pixels of this colour (in the source's format) are left out
  BlitColours colours;
};

// Draws through the destination DC's clip. False when the request cannot be done.
bool Blit(DeviceContext& dest, const BlitRequest& request);

// Maps destination offset i of `dest_size` pixels to a source offset of `source_size` pixels,
// sampling at pixel centres; a centre that falls on a pixel edge takes the pixel before it (the rule
// pixman's nearest filter follows, so both paths agree).
inline int NearestSource(int i, int dest_size, int source_size) {
  return static_cast<int>((static_cast<std::int64_t>(2 * i + 1) * source_size - 1) / (2 * static_cast<std::int64_t>(dest_size)));
}

}  // namespace ce::gdi
