/*
 * Converts a packed DIB held in memory into a 32-bit DIB section whose rows run top to bottom. One
 * ByteReader moves through header, colour table, colour rows and, when asked, mask rows, so the
 * order of the Take calls is the layout of the data. The header's sizes are limited before they
 * enter the row arithmetic, and the pixel loops then index the taken spans without further checks.
 */
#include "resources/dib_decode.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "resources/byte_reader.h"

namespace ce::resources {
namespace {

constexpr int kMaxSide = 4096;

// Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which round up to 4
// words, so 16 bytes.
std::size_t Stride(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

}  // namespace

HBITMAP DecodePackedDib(std::span<const std::uint8_t> dib, int height_divisor, HBITMAP* mask) {
  ByteReader reader(dib);
  const std::uint32_t header_size = reader.U32();
  // These two bounds let the memcpy below take a whole BITMAPINFOHEADER from the start of dib.
  if (!reader.ok() || header_size < sizeof(BITMAPINFOHEADER) || header_size > dib.size()) return nullptr;
  BITMAPINFOHEADER header{};
  std::memcpy(&header, dib.data(), sizeof header);
  const int width = header.biWidth;
  const bool top_down = header.biHeight < 0;
  // Widened first: the most negative height has no positive counterpart in 32 bits.
  const std::int64_t stored_height = header.biHeight;
  const std::int64_t full_height = (top_down ? -stored_height : stored_height) / height_divisor;
  const int bits = header.biBitCount;
  if (width <= 0 || full_height <= 0 || width > kMaxSide || full_height > kMaxSide) return nullptr;
  const int height = static_cast<int>(full_height);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return nullptr;
  if (header.biCompression != BI_RGB) return nullptr;
  std::size_t colours = 0;
  // A zero biClrUsed means the full table, 16 entries at 4 bits.
  if (bits <= 8) colours = header.biClrUsed ? header.biClrUsed : (std::size_t{1} << bits);
  if (colours > 256) return nullptr;
  reader.Seek(header_size);
  const auto palette = reader.Take(colours * 4);
  const std::size_t stride = Stride(width, bits);
  const auto rows = reader.Take(stride * static_cast<std::size_t>(height));
  if (!reader.ok()) return nullptr;

  BITMAPINFO info{};
  // The negative height makes the section top-down, so row y of the output is row y of the
  // picture.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* pixels = nullptr;
  const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (!bitmap || !pixels) return nullptr;
  auto* out = static_cast<std::uint32_t*>(pixels);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rows.data() + stride * static_cast<std::size_t>(top_down ? y : height - 1 - y);
    std::uint32_t* target = out + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      if (bits <= 8) {
        const int per_byte = 8 / bits;
        const std::uint8_t byte = row[x / per_byte];
        // The leftmost pixel sits in the highest bits: at 1 bit per pixel, x = 10 is in byte 1
        // with shift 5.
        const int shift = (per_byte - 1 - x % per_byte) * bits;
        const std::size_t index = (byte >> shift) & ((1u << bits) - 1);
        // An index beyond a short colour table leaves the pixel black.
        if (index < colours) std::memcpy(&pixel, palette.data() + index * 4, 4);
        pixel |= 0xFF000000u;
      } else if (bits == 16) {
        const std::uint16_t v = static_cast<std::uint16_t>(row[x * 2] | (row[x * 2 + 1] << 8));
        const std::uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        pixel = 0xFF000000u | ((r * 255 / 31) << 16) | ((g * 255 / 31) << 8) | (b * 255 / 31);
      } else if (bits == 24) {
        pixel = 0xFF000000u | (row[x * 3 + 2] << 16) | (row[x * 3 + 1] << 8) | row[x * 3];
      } else {
        // The stored top byte is kept here, while the other depths set it to 0xFF.
        std::memcpy(&pixel, row + x * 4, 4);
      }
      target[x] = pixel;
    }
  }
  if (mask) {
    *mask = nullptr;
    const std::size_t mask_stride = Stride(width, 1);
    const auto mask_rows = reader.Take(mask_stride * static_cast<std::size_t>(height));
    // CreateBitmap expects rows padded to 16 bits, the DIB pads to 32: at width 16 a row shrinks
    // from 4 bytes to 2.
    std::vector<std::uint8_t> packed(((static_cast<std::size_t>(width) + 15) / 16) * 2 * height, 0);
    const std::size_t packed_stride = packed.size() / static_cast<std::size_t>(height);
    // Without complete mask rows the mask stays all zero, and the colour bitmap is still returned.
    if (reader.ok()) {
      for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = mask_rows.data() + mask_stride * static_cast<std::size_t>(top_down ? y : height - 1 - y);
        std::memcpy(packed.data() + packed_stride * static_cast<std::size_t>(y), row, std::min(packed_stride, mask_stride));
      }
    }
    *mask = CreateBitmap(width, height, 1, 1, packed.data());
  }
  return bitmap;
}

}  // namespace ce::resources
