// A bitmap: device-dependent (1 or 16 bits per pixel) or a DIB section whose bits the caller writes
// directly (16, 24 or 32 bits per pixel, rows padded to 4 bytes, top-down or bottom-up).
#pragma once

#include <cstdint>
#include <memory>

#include "gdi/gdi_object.h"
#include "gdi/raster.h"

namespace ce::gdi {

class Bitmap final : public GdiObject {
 public:
  // Zero-filled pixels of the given size and format; null when the size is unreasonable.
  static std::shared_ptr<Bitmap> Create(int width, int height, PixelFormat format, bool bottom_up = false);

  const Raster& raster() const { return raster_; }
  int width() const { return raster_.width; }
  int height() const { return raster_.height; }
  PixelFormat format() const { return raster_.format; }
  // The pixel memory from its lowest address (the bottom row of a bottom-up DIB).
  std::byte* memory() const { return memory_.get(); }
  std::size_t memory_size() const { return size_; }
  std::ptrdiff_t row_bytes() const { return raster_.stride < 0 ? -raster_.stride : raster_.stride; }

  bool is_dib = false;
  bool bottom_up = false;
  DWORD compression = BI_RGB;

  void FillBitmapInfo(BITMAP& out) const;

 private:
  Bitmap() : GdiObject(ObjectKind::kBitmap) {}
  struct FreeDeleter {
    void operator()(std::byte* p) const;
  };
  std::unique_ptr<std::byte, FreeDeleter> memory_;
  std::size_t size_ = 0;
  Raster raster_;
};

// Bytes of one row, padded to 4 bytes (the DIB rule; device bitmaps use it too, as pixman needs).
std::ptrdiff_t PaddedRowBytes(int width, int bits_per_pixel);

}  // namespace ce::gdi
