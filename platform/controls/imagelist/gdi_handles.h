// Small owners of the GDI handles the view controls keep: a memory DC and a bitmap.
#pragma once

#include <memory>
#include <type_traits>

#include "windows.h"

namespace ce::controls {

struct DcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using UniqueDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

struct BitmapDeleter {
  void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// A top-down 32-bit DIB section selected into its own memory DC; `bits` is its first row.
struct PixelStrip {
  UniqueDc dc;
  UniqueBitmap bitmap;
  HGDIOBJ previous = nullptr;
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;

  PixelStrip() = default;
  PixelStrip(PixelStrip&&) = default;
  PixelStrip& operator=(PixelStrip&& other) noexcept;
  ~PixelStrip();

  static PixelStrip Create(int width, int height);
  bool valid() const { return bits != nullptr; }
};

}  // namespace ce::controls
