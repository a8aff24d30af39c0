// Scales 32-bit pixels with pixman: bilinear by default, nearest on request. Rows of the source
// are sampled, never written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ce/types.h"

namespace ce::imaging {

// Rows of 32-bit pixels that someone else owns. `pixels` is the top-left pixel.
struct PixelRows {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes from a row to the next
};

enum class ScaleFilter { kNearest, kBilinear };

// Fills `target` with the part at `window` of `source` scaled to `scaled`. A premultiplied source
// gives a premultiplied target; an opaque one (alpha ignored) gives alpha 255. Edges repeat the
// source's outer pixels rather than fading into nothing.
bool ScalePixels(const PixelRows& source, bool opaque, SIZE scaled, POINT window, const PixelRows& target,
                 ScaleFilter filter);

}  // namespace ce::imaging
