/*
 * Allocates zeroed pixel memory for a bitmap and describes it as a Raster whose row 0 is the top
 * of the picture, whichever way the rows lie in memory.
 */
#include "gdi/bitmap.h"

#include <cstdlib>
#include <cstring>

namespace ce::gdi {

namespace {
// Bitmaps larger than this are refused rather than allocated (a 4096 x 4096 32-bit picture).
constexpr std::size_t kMaxBitmapBytes = std::size_t{64} << 20;
}  // namespace

// Pairs with the calloc in Create.
void Bitmap::FreeDeleter::operator()(std::byte* p) const { std::free(p); }

std::ptrdiff_t PaddedRowBytes(int width, int bits_per_pixel) {
  // Rounds up to whole 32-bit words: 3 pixels of 16 bits are 48 bits, so two words, 8 bytes.
  return ((static_cast<std::ptrdiff_t>(width) * bits_per_pixel + 31) / 32) * 4;
}

std::shared_ptr<Bitmap> Bitmap::Create(int width, int height, PixelFormat format, bool bottom_up) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  const std::ptrdiff_t row = PaddedRowBytes(width, BitsPerPixel(format));
  const auto size = static_cast<std::size_t>(row) * static_cast<std::size_t>(height);
  if (size > kMaxBitmapBytes) return nullptr;
  auto* memory = static_cast<std::byte*>(std::calloc(size, 1));
  if (!memory) return nullptr;
  std::shared_ptr<Bitmap> bitmap(new Bitmap);
  bitmap->memory_.reset(memory);
  bitmap->size_ = size;
  bitmap->bottom_up = bottom_up;
  // Bottom-up, the top row is the last in memory, so the raster starts there and steps back with a
  // negative stride.
  bitmap->raster_ = Raster{bottom_up ? memory + row * (height - 1) : memory, width, height,
                           bottom_up ? -row : row, format};
  return bitmap;
}

void Bitmap::FillBitmapInfo(BITMAP& out) const {
  out = BITMAP{};
  out.bmWidth = width();
  out.bmHeight = height();
  out.bmWidthBytes = static_cast<LONG>(row_bytes());
  out.bmPlanes = 1;
  out.bmBitsPixel = static_cast<WORD>(BitsPerPixel(format()));
  out.bmBits = is_dib ? memory() : nullptr;
}

}  // namespace ce::gdi
