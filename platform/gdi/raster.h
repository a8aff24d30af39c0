// A rectangle of pixels that drawing targets: a bitmap's bits or a window's surface. Rows may run
// bottom-up in memory (a negative stride); `bits` always points at the top row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <pixman.h>

#include "ce/types.h"

namespace ce::gdi {

// 16-bit DIBs without masks are 5-5-5 (kXrgb1555); device bitmaps and surfaces are RGB565.
enum class PixelFormat { kMono1, kRgb565, kXrgb1555, kRgb888, kXrgb8888 };

inline constexpr int BitsPerPixel(PixelFormat f) {
  switch (f) {
    case PixelFormat::kMono1: return 1;
    case PixelFormat::kRgb565:
    case PixelFormat::kXrgb1555: return 16;
    case PixelFormat::kRgb888: return 24;
    case PixelFormat::kXrgb8888: return 32;
  }
  return 0;
}

struct Raster {
  std::byte* bits = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
  PixelFormat format = PixelFormat::kRgb565;

  std::byte* Row(int y) const { return bits + stride * y; }
  bool empty() const { return bits == nullptr || width <= 0 || height <= 0; }
};

// Single pixels as COLORREF; a 1-bit pixel reads as black or white.
COLORREF ReadPixel(const Raster& r, int x, int y);
void WritePixel(const Raster& r, int x, int y, COLORREF colour);
// One colour into a device-coordinate rectangle already clipped to the raster.
void FillSpan(const Raster& r, int x, int y, int width, int height, COLORREF colour);
// The raster's value for a colour (RGB565, 0x00RRGGBB, or 0/1).
std::uint32_t EncodeColour(PixelFormat f, COLORREF colour);

struct PixmanImageDeleter {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanImageDeleter>;

// A pixman view of the raster (not of 1-bit rasters: their bit order differs). `with_alpha` reads
// a 32-bit raster's fourth byte as alpha.
PixmanImage MakePixmanImage(const Raster& r, bool with_alpha = false);

}  // namespace ce::gdi
