// Drawing targets whose pixels a test can read directly: a memory DC with a DIB section selected.
#pragma once

#include <cstdint>
#include <cstring>

#include "ce/gdi.h"

namespace ce::gdi::testing {

// Owns the DC, the bitmap and the selection between them. Tests draw through dc() and read back
// with raw(), whose coordinates start at the top left whichever way the rows are stored.
class DibCanvas {
 public:
  // Top-down unless bottom_up; 16-bit canvases are RGB565 (BI_BITFIELDS).
  DibCanvas(int width, int height, int bits, bool bottom_up = false) : width_(width), height_(height), bits_(bits) {
    struct {
      BITMAPINFOHEADER header;
      DWORD masks[3];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = bottom_up ? height : -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits);
    info.header.biCompression = bits == 16 ? BI_BITFIELDS : BI_RGB;
    info.masks[0] = 0xF800;
    info.masks[1] = 0x07E0;
    info.masks[2] = 0x001F;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels_, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    // DIB rows are padded to 32 bits: 3 pixels of 16 bits give (48 + 31) / 32 = 2 words, so 8
    // bytes for 6 used.
    stride_ = ((width * bits + 31) / 32) * 4;
    bottom_up_ = bottom_up;
  }
  ~DibCanvas() {
    // The bitmap must be deselected before it can be deleted.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // A copy would delete the same handles a second time.
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  std::uint8_t* row(int y) const {
    // In a bottom-up canvas of height 4, row 0 is stored last, as memory row 3. Nothing checks y,
    // so it must lie within the canvas.
    const int memory_row = bottom_up_ ? height_ - 1 - y : y;
    return static_cast<std::uint8_t*>(pixels_) + memory_row * stride_;
  }
  // The stored value: RGB565 word, or 0x00RRGGBB.
  std::uint32_t raw(int x, int y) const {
    const std::uint8_t* p = row(y) + x * bits_ / 8;
    if (bits_ == 16) return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
    // The fourth byte of a 32-bit pixel is left out, so comparisons do not depend on what drawing
    // puts there.
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
  }
  // Takes the format raw() returns, but at 32 bits also stores the top byte, which raw() does not
  // give back.
  void set_raw(int x, int y, std::uint32_t v) {
    std::uint8_t* p = row(y) + x * bits_ / 8;
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    if (bits_ >= 24) p[2] = static_cast<std::uint8_t>(v >> 16);
    if (bits_ == 32) p[3] = static_cast<std::uint8_t>(v >> 24);
  }
  // Goes through the DC, so its clip region and viewport origin apply. A COLORREF holds red in its
  // low byte: RGB(255, 0, 0) is 0x0000FF here and reads back from raw() as 0xFF0000 on a 32-bit
  // canvas.
  void fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT r{0, 0, width_, height_};
    FillRect(dc_, &r, brush);
    DeleteObject(brush);
  }
  void* pixels() const { return pixels_; }
  int stride() const { return stride_; }

 private:
  int width_, height_, bits_;
  int stride_ = 0;
  bool bottom_up_ = false;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  // Memory of the DIB section, valid until bitmap_ is deleted.
  void* pixels_ = nullptr;
};

}  // namespace ce::gdi::testing
