// A set of rectangles (update areas, visible areas, screen damage), over pixman's regions.
#pragma once

#include <pixman.h>

#include <span>

#include "ce/types.h"

namespace ce::gwes {

class Region {
 public:
  Region() { pixman_region32_init(&region_); }
  explicit Region(const RECT& rect);
  Region(const Region& other);
  Region(Region&& other) noexcept;
  Region& operator=(const Region& other);
  Region& operator=(Region&& other) noexcept;
  ~Region() { pixman_region32_fini(&region_); }

  bool Empty() const;
  RECT Bounds() const;  // all zero when empty
  bool Contains(POINT point) const;
  std::span<const pixman_box32_t> Boxes() const;

  void Clear();
  void Union(const Region& other);
  void Union(const RECT& rect);
  void Intersect(const Region& other);
  void Intersect(const RECT& rect);
  void Subtract(const Region& other);
  void Subtract(const RECT& rect);
  void Translate(int dx, int dy);

 private:
  pixman_region32_t region_;
};

bool IsEmptyRect(const RECT& rect);
RECT IntersectRects(const RECT& a, const RECT& b);  // empty (all zero) when they do not meet
RECT OffsetRectBy(RECT rect, int dx, int dy);
bool PointInRect(const RECT& rect, POINT point);

}  // namespace ce::gwes
