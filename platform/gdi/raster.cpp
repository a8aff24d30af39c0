/*
 * Converts between COLORREF and the pixel formats a raster can hold, and reads, fills or wraps
 * raster memory. Writing encodes the colour once and then stores the raw value; reading decodes it
 * again. Rows are found through Raster::Row, so bottom-up memory needs no special case.
 * Coordinates are not checked against the raster, so callers must clip first.
 */
#include "gdi/raster.h"

#include <algorithm>
#include <cstring>

#include "gdi/colour.h"

namespace ce::gdi {

// Narrow formats lose information: a 1-bit raster keeps only whether the colour counts as light,
// so decoding gives back pure white or black.
std::uint32_t EncodeColour(PixelFormat f, COLORREF colour) {
  switch (f) {
    case PixelFormat::kMono1: return ColourIsLight(colour) ? 1 : 0;
    case PixelFormat::kRgb565: return ColourTo565(colour);
    case PixelFormat::kXrgb1555: return ColourTo555(colour);
    case PixelFormat::kRgb888:
    case PixelFormat::kXrgb8888: return ColourToXrgb(colour);
  }
  return 0;
}

COLORREF ReadPixel(const Raster& r, int x, int y) {
  const std::byte* row = r.Row(y);
  switch (r.format) {
    case PixelFormat::kMono1:
      // The leftmost pixel is the highest bit of its byte: x = 10 is in byte 1 under mask 0x80 >>
      // 2 = 0x20.
      return (std::to_integer<unsigned>(row[x >> 3]) & (0x80u >> (x & 7))) ? 0xFFFFFF : 0;
    case PixelFormat::kRgb565: {
      std::uint16_t p;
      // memcpy reads the word without assuming alignment or breaking aliasing rules.
      std::memcpy(&p, row + x * 2, 2);
      return ColourFrom565(p);
    }
    case PixelFormat::kXrgb1555: {
      std::uint16_t p;
      std::memcpy(&p, row + x * 2, 2);
      return ColourFrom555(p);
    }
    case PixelFormat::kRgb888: {
      const auto* p = reinterpret_cast<const std::uint8_t*>(row + x * 3);
      // Memory holds blue, green, red, while a COLORREF has red in its low byte: bytes 10 20 30
      // (hex) become 0x102030.
      return static_cast<COLORREF>(p[2]) | (p[1] << 8) | (p[0] << 16);
    }
    case PixelFormat::kXrgb8888: {
      std::uint32_t p;
      std::memcpy(&p, row + x * 4, 4);
      return ColourFromXrgb(p);
    }
  }
  return 0;
}

void WritePixel(const Raster& r, int x, int y, COLORREF colour) {
  FillSpan(r, x, y, 1, 1, colour);
}

void FillSpan(const Raster& r, int x, int y, int width, int height, COLORREF colour) {
  // An empty or negative size paints nothing; the std::fill calls below rely on this, as they need
  // an end that is not before the start.
  if (width <= 0 || height <= 0) return;
  const std::uint32_t v = EncodeColour(r.format, colour);
  switch (r.format) {
    case PixelFormat::kMono1:
      for (int row = y; row < y + height; ++row) {
        auto* line = reinterpret_cast<std::uint8_t*>(r.Row(row));
        for (int col = x; col < x + width; ++col) {
          const std::uint8_t bit = static_cast<std::uint8_t>(0x80u >> (col & 7));
          // Neighbouring pixels share the byte, so only this pixel's bit may change.
          line[col >> 3] = v ? (line[col >> 3] | bit) : (line[col >> 3] & ~bit);
        }
      }
      return;
    case PixelFormat::kRgb565:
    case PixelFormat::kXrgb1555:
      for (int row = y; row < y + height; ++row) {
        auto* line = reinterpret_cast<std::uint16_t*>(r.Row(row)) + x;
        std::fill(line, line + width, static_cast<std::uint16_t>(v));
      }
      return;
    case PixelFormat::kRgb888:
      for (int row = y; row < y + height; ++row) {
        auto* p = reinterpret_cast<std::uint8_t*>(r.Row(row)) + x * 3;
        for (int col = 0; col < width; ++col, p += 3) {
          // v is 0x00RRGGBB, so its low byte, blue, goes first in memory.
          p[0] = static_cast<std::uint8_t>(v);
          p[1] = static_cast<std::uint8_t>(v >> 8);
          p[2] = static_cast<std::uint8_t>(v >> 16);
        }
      }
      return;
    case PixelFormat::kXrgb8888:
      for (int row = y; row < y + height; ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(r.Row(row)) + x;
        std::fill(line, line + width, v);
      }
      return;
  }
}

// The image only refers to the raster's pixels and neither copies nor frees them, so the raster's
// memory must outlive it. A 1-bit raster gives null, which callers must handle. A negative stride
// is passed on as it is, with bits at the top row.
PixmanImage MakePixmanImage(const Raster& r, bool with_alpha) {
  pixman_format_code_t format = PIXMAN_r5g6b5;
  switch (r.format) {
    case PixelFormat::kMono1: return nullptr;
    case PixelFormat::kRgb565: format = PIXMAN_r5g6b5; break;
    case PixelFormat::kXrgb1555: format = PIXMAN_x1r5g5b5; break;
    case PixelFormat::kRgb888: format = PIXMAN_r8g8b8; break;
    // Without with_alpha the fourth byte is ignored and the pixels count as opaque.
    case PixelFormat::kXrgb8888: format = with_alpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8; break;
  }
  return PixmanImage(pixman_image_create_bits(format, r.width, r.height,
                                              reinterpret_cast<std::uint32_t*>(r.bits),
                                              static_cast<int>(r.stride)));
}

}  // namespace ce::gdi

namespace ce::gdi {

// The counterpart of EncodeColour, for values from LoadRaw; together they let pixels move between
// formats.
COLORREF DecodeColour(PixelFormat f, std::uint32_t raw) {
  switch (f) {
    case PixelFormat::kMono1: return raw ? 0xFFFFFF : 0;
    case PixelFormat::kRgb565: return ColourFrom565(static_cast<std::uint16_t>(raw));
    case PixelFormat::kXrgb1555: return ColourFrom555(static_cast<std::uint16_t>(raw));
    case PixelFormat::kRgb888:
    case PixelFormat::kXrgb8888: return ColourFromXrgb(raw);
  }
  return 0;
}

}  // namespace ce::gdi
