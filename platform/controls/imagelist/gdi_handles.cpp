/*
 * Builds a DIB section, selects it into its own memory DC and later undoes this in an order GDI
 * accepts. `previous` holds the DC's original bitmap, which the destructor and move assignment
 * select back before the strip's own bitmap is deleted.
 */
#include "controls/imagelist/gdi_handles.h"

#include <utility>

namespace ce::controls {

PixelStrip& PixelStrip::operator=(PixelStrip&& other) noexcept {
  if (this == &other) return *this;
  if (dc && previous) SelectObject(dc.get(), previous);
  dc = std::move(other.dc);
  bitmap = std::move(other.bitmap);
  previous = std::exchange(other.previous, nullptr);
  bits = std::exchange(other.bits, nullptr);
  width = std::exchange(other.width, 0);
  height = std::exchange(other.height, 0);
  return *this;
}

PixelStrip::~PixelStrip() {
  // The bitmap is deleted after the DC lets go of it.
  if (dc && previous) SelectObject(dc.get(), previous);
}

PixelStrip PixelStrip::Create(int width, int height) {
  PixelStrip strip;
  if (width <= 0 || height <= 0) return strip;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes row 0 the top one, and 32-bit rows need no padding, so pixel (x, y) is
  // bits[y * width + x].
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueDc dc(CreateCompatibleDC(nullptr));
  // On failure the two local owners free whatever was created, and the returned empty strip is not
  // valid().
  if (!bitmap || !dc || !bits) return strip;
  strip.previous = SelectObject(dc.get(), bitmap.get());
  strip.dc = std::move(dc);
  strip.bitmap = std::move(bitmap);
  strip.bits = static_cast<std::uint32_t*>(bits);
  strip.width = width;
  strip.height = height;
  return strip;
}

}  // namespace ce::controls
