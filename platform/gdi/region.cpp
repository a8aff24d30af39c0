/*
 * Wraps a pixman region as a value type that owns its storage, with set operations that change the
 * region in place. Coordinates are half-open: right and bottom lie outside. The wrapped region
 * must be initialised before any other pixman call touches it.
 */
#include "gdi/region.h"

namespace ce::gdi {

namespace {
pixman_region32_t* Mutable(const pixman_region32_t* r) { return const_cast<pixman_region32_t*>(r); }
}  // namespace

PixelRegion::PixelRegion(const RECT& r) {
  // SetRect releases the old region first, so there must be a valid one to release.
  pixman_region32_init(&region_);
  SetRect(r);
}

PixelRegion::PixelRegion(const PixelRegion& other) {
  pixman_region32_init(&region_);
  pixman_region32_copy(&region_, Mutable(other.get()));
}

PixelRegion& PixelRegion::operator=(const PixelRegion& other) {
  if (this != &other) pixman_region32_copy(&region_, Mutable(other.get()));
  return *this;
}

void PixelRegion::SetRect(const RECT& r) {
  pixman_region32_fini(&region_);
  // An empty or inverted rectangle becomes the empty region; otherwise a negative size would wrap
  // to a huge unsigned one.
  if (r.right > r.left && r.bottom > r.top) {
    pixman_region32_init_rect(&region_, r.left, r.top, static_cast<unsigned>(r.right - r.left),
                              static_cast<unsigned>(r.bottom - r.top));
  } else {
    pixman_region32_init(&region_);
  }
}

void PixelRegion::Intersect(const PixelRegion& other) {
  pixman_region32_intersect(&region_, &region_, Mutable(other.get()));
}
void PixelRegion::Union(const PixelRegion& other) {
  pixman_region32_union(&region_, &region_, Mutable(other.get()));
}
void PixelRegion::Subtract(const PixelRegion& other) {
  pixman_region32_subtract(&region_, &region_, Mutable(other.get()));
}
void PixelRegion::Xor(const PixelRegion& other) {
  // The overlap must be saved before Union changes this region. For x ranges 0-10 and 5-15 it is
  // 5-10, and removing it from 0-15 leaves 0-5 and 10-15.
  PixelRegion both(*this);
  both.Intersect(other);
  Union(other);
  Subtract(both);
}

bool PixelRegion::Contains(int x, int y) const {
  return pixman_region32_contains_point(Mutable(&region_), x, y, nullptr);
}

RECT PixelRegion::Bounds() const {
  if (Empty()) return RECT{0, 0, 0, 0};
  const pixman_box32_t* box = pixman_region32_extents(Mutable(&region_));
  return RECT{box->x1, box->y1, box->x2, box->y2};
}

int PixelRegion::Complexity() const {
  int count = 0;
  Boxes(count);
  return count == 0 ? NULLREGION : count == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The array belongs to the region, so the pointer must not be used after the region changes or is
// destroyed.
const pixman_box32_t* PixelRegion::Boxes(int& count) const {
  return pixman_region32_rectangles(Mutable(&region_), &count);
}

}  // namespace ce::gdi
