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

namespace ce::gdi {

// A pixel's stored value (RGB565 / 1-5-5-5 word, 0x00RRGGBB, or 0/1) and back.
inline std::uint32_t LoadRaw(const Raster& r, int x, int y) {
  const auto* row = reinterpret_cast<const std::uint8_t*>(r.Row(y));
  switch (r.format) {
    case PixelFormat::kMono1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case PixelFormat::kRgb565:
    case PixelFormat::kXrgb1555: return static_cast<std::uint32_t>(row[x * 2] | (row[x * 2 + 1] << 8));
    case PixelFormat::kRgb888:
      return static_cast<std::uint32_t>(row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16));
    case PixelFormat::kXrgb8888:
      return static_cast<std::uint32_t>(row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16));
  }
  return 0;
}

inline void StoreRaw(const Raster& r, int x, int y, std::uint32_t v) {
  auto* row = reinterpret_cast<std::uint8_t*>(r.Row(y));
  switch (r.format) {
    case PixelFormat::kMono1: {
      const auto bit = static_cast<std::uint8_t>(0x80u >> (x & 7));
      row[x >> 3] = static_cast<std::uint8_t>((v & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit));
      return;
    }
    case PixelFormat::kRgb565:
    case PixelFormat::kXrgb1555:
      row[x * 2] = static_cast<std::uint8_t>(v);
      row[x * 2 + 1] = static_cast<std::uint8_t>(v >> 8);
      return;
    case PixelFormat::kRgb888:
      row[x * 3] = static_cast<std::uint8_t>(v);
      row[x * 3 + 1] = static_cast<std::uint8_t>(v >> 8);
      row[x * 3 + 2] = static_cast<std::uint8_t>(v >> 16);
      return;
    case PixelFormat::kXrgb8888:
      row[x * 4] = static_cast<std::uint8_t>(v);
      row[x * 4 + 1] = static_cast<std::uint8_t>(v >> 8);
      row[x * 4 + 2] = static_cast<std::uint8_t>(v >> 16);
      row[x * 4 + 3] = 0;
      return;
  }
}

// Every bit of a stored value that belongs to the pixel (for inverting).
inline constexpr std::uint32_t RawMask(PixelFormat f) {
  switch (f) {
    case PixelFormat::kMono1: return 1;
    case PixelFormat::kRgb565: return 0xFFFF;
    case PixelFormat::kXrgb1555: return 0x7FFF;
    case PixelFormat::kRgb888:
    case PixelFormat::kXrgb8888: return 0xFFFFFF;
  }
  return 0;
}

COLORREF DecodeColour(PixelFormat f, std::uint32_t raw);

}  // namespace ce::gdi
