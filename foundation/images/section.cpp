/*
 * Builds a zero-initialised header for an uncompressed bitmap, has GDI allocate the pixels and
 * records their layout.
 */
#include "foundation/images/section.h"

Section MakeSection(int width, int height, int bitsPerPixel) {
  Section section;
  if (width <= 0 || height <= 0) return section;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A positive height makes the rows bottom-up, as Section::Row expects.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  section.bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!section.bitmap || !bits) return Section{};
  section.bits = static_cast<BYTE*>(bits);
  section.width = width;
  section.height = height;
  // Three 24-bit pixels take 9 bytes, padded to a stride of 12.
  section.stride = SectionStride(width, bitsPerPixel);
  return section;
}
