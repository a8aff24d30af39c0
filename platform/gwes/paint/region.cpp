/*
 * Wraps pixman's 32-bit regions in a value type, together with a few helpers for single
 * rectangles. A Region owns its pixman data from construction to destruction, and the set
 * operations change it in place. RECTs coming in pass an emptiness test and ToBox first, since
 * pixman wants a corner with an unsigned size. Right and bottom edges are exclusive throughout.
 */
#include "gwes/paint/region.h"

#include <algorithm>

namespace ce::gwes {
namespace {

// A rectangle as pixman takes it. Programs can name any coordinates: they are held well inside the
// 32-bit range, so that a width, a height or pixman's own sums cannot overflow.
struct Box {
  int x, y;
  unsigned width, height;
};

// Expects a rect that is not empty: a negative difference would become a huge unsigned size. Each
// edge is held to plus or minus 536870912, so the largest width is 1073741824, which still fits a
// signed 32-bit int.
Box ToBox(const RECT& rect) {
  static constexpr LONG kLimit = 1 << 29;
  const auto held = [](LONG v) { return static_cast<int>(std::clamp<LONG>(v, -kLimit, kLimit)); };
  const int left = held(rect.left), top = held(rect.top), right = held(rect.right), bottom = held(rect.bottom);
  return Box{left, top, static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top)};
}

void InitRect(pixman_region32_t* region, const RECT& rect) {
  if (IsEmptyRect(rect)) {
    pixman_region32_init(region);
    return;
  }
  const Box box = ToBox(rect);
  pixman_region32_init_rect(region, box.x, box.y, box.width, box.height);
}

}  // namespace

bool IsEmptyRect(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

RECT IntersectRects(const RECT& a, const RECT& b) {
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet give crossed edges: {0, 0, 10, 10} and {20, 0, 30, 10} yield left
  // 20 and right 10. Such a result is replaced by zeros.
  return IsEmptyRect(r) ? RECT{} : r;
}

RECT OffsetRectBy(RECT rect, int dx, int dy) {
  return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

bool PointInRect(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

Region::Region(const RECT& rect) { InitRect(&region_, rect); }

Region::Region(const Region& other) {
  // pixman's copy frees or reuses the target's old data, so the target must be initialised first.
  pixman_region32_init(&region_);
  pixman_region32_copy(&region_, const_cast<pixman_region32_t*>(&other.region_));
}

// Copies rather than steals: the source stays valid and keeps its rectangles, so a caller that
// wants it empty must call Clear.
Region::Region(Region&& other) noexcept : Region() { pixman_region32_copy(&region_, &other.region_); }

Region& Region::operator=(const Region& other) {
  if (this != &other) pixman_region32_copy(&region_, const_cast<pixman_region32_t*>(&other.region_));
  return *this;
}

Region& Region::operator=(Region&& other) noexcept {
  if (this != &other) pixman_region32_copy(&region_, &other.region_);
  return *this;
}

bool Region::Empty() const {
  return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&region_));
}

RECT Region::Bounds() const {
  // An empty pixman region can keep a nonzero corner in its extents, so the zero result is made
  // here.
  if (Empty()) return RECT{};
  const pixman_box32_t* box = pixman_region32_extents(const_cast<pixman_region32_t*>(&region_));
  return RECT{box->x1, box->y1, box->x2, box->y2};
}

bool Region::Contains(POINT point) const {
  return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&region_), point.x, point.y,
                                        nullptr);
}

// The span points into this region's own storage; it ends with the region and must not be used
// after a change to it.
std::span<const pixman_box32_t> Region::Boxes() const {
  int count = 0;
  const pixman_box32_t* boxes =
      pixman_region32_rectangles(const_cast<pixman_region32_t*>(&region_), &count);
  return {boxes, static_cast<std::size_t>(count)};
}

void Region::Clear() { pixman_region32_clear(&region_); }

void Region::Union(const Region& other) {
  pixman_region32_union(&region_, &region_, const_cast<pixman_region32_t*>(&other.region_));
}

void Region::Union(const RECT& rect) {
  // Adding nothing changes nothing, while Intersect with an empty rect has to clear the set.
  if (IsEmptyRect(rect)) return;
  const Box box = ToBox(rect);
  pixman_region32_union_rect(&region_, &region_, box.x, box.y, box.width, box.height);
}

void Region::Intersect(const Region& other) {
  pixman_region32_intersect(&region_, &region_, const_cast<pixman_region32_t*>(&other.region_));
}

void Region::Intersect(const RECT& rect) {
  if (IsEmptyRect(rect)) {
    Clear();
    return;
  }
  const Box box = ToBox(rect);
  pixman_region32_intersect_rect(&region_, &region_, box.x, box.y, box.width, box.height);
}

void Region::Subtract(const Region& other) {
  pixman_region32_subtract(&region_, &region_, const_cast<pixman_region32_t*>(&other.region_));
}

void Region::Subtract(const RECT& rect) { Subtract(Region(rect)); }

void Region::Translate(int dx, int dy) { pixman_region32_translate(&region_, dx, dy); }

}  // namespace ce::gwes
