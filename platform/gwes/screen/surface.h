// RGB565 pixels: a top-level window's surface or the screen image. Rows are padded to a multiple
// of 4 bytes so that the pixels can be handed to pixman as they are.
#pragma once

#include <cstdint>
#include <vector>

#include "ce/types.h"

namespace ce::gwes {

class Surface {
 public:
  Surface(int width, int height);
  virtual ~Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }  // bytes
  std::uint16_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * (stride_ / 2); }
  const std::uint16_t* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * (stride_ / 2);
  }
  std::uint16_t* Pixels() { return pixels_.data(); }
  RECT Bounds() const { return RECT{0, 0, width_, height_}; }

  // New size; what overlaps the old size stays in place, the rest is zero.
  void Resize(int width, int height);
  // Copies src_rect of `source` to `dest` in this surface, clipped to both.
  void CopyFrom(const Surface& source, RECT src_rect, POINT dest);
  void Fill(RECT rect, std::uint16_t colour);
  std::uint16_t PixelAt(int x, int y) const { return Row(y)[x]; }

 private:
  static int StrideFor(int width) { return ((width * 2) + 3) & ~3; }

  int width_;
  int height_;
  int stride_;
  std::vector<std::uint16_t> pixels_;
};

}  // namespace ce::gwes
