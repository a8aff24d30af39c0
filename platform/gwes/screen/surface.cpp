#include "gwes/screen/surface.h"

#include <algorithm>
#include <cstring>

#include "gwes/paint/region.h"

namespace ce::gwes {

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(StrideFor(width_)),
      pixels_(static_cast<std::size_t>(stride_ / 2) * height_) {}

void Surface::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  const int stride = StrideFor(width);
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(stride / 2) * height);
  const int rows = std::min(height, height_);
  const int bytes = std::min(width, width_) * 2;
  for (int y = 0; y < rows; ++y)
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * (stride / 2), Row(y), bytes);
  width_ = width;
  height_ = height;
  stride_ = stride;
  pixels_ = std::move(pixels);
}

void Surface::CopyFrom(const Surface& source, RECT src_rect, POINT dest) {
  src_rect = IntersectRects(src_rect, source.Bounds());
  if (IsEmptyRect(src_rect)) return;
  RECT dest_rect = OffsetRectBy(src_rect, dest.x - src_rect.left, dest.y - src_rect.top);
  // Clip the destination, then move the source by the same amount.
  const RECT clipped = IntersectRects(dest_rect, Bounds());
  if (IsEmptyRect(clipped)) return;
  const int sx = src_rect.left + (clipped.left - dest_rect.left);
  const int sy = src_rect.top + (clipped.top - dest_rect.top);
  const int bytes = (clipped.right - clipped.left) * 2;
  for (int y = 0; y < clipped.bottom - clipped.top; ++y)
    std::memmove(Row(clipped.top + y) + clipped.left, source.Row(sy + y) + sx, bytes);
}

void Surface::Fill(RECT rect, std::uint16_t colour) {
  rect = IntersectRects(rect, Bounds());
  for (int y = rect.top; y < rect.bottom; ++y) std::fill(Row(y) + rect.left, Row(y) + rect.right, colour);
}

}  // namespace ce::gwes
