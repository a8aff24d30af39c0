// A set of pixels made of rectangles (pixman's banded regions), as HRGN and as a DC's clip.
#pragma once

#include <pixman.h>

#include "gdi/gdi_object.h"

namespace ce::gdi {

class PixelRegion {
 public:
  PixelRegion() { pixman_region32_init(&region_); }
  explicit PixelRegion(const RECT& r);
  PixelRegion(const PixelRegion& other);
  PixelRegion& operator=(const PixelRegion& other);
  ~PixelRegion() { pixman_region32_fini(&region_); }

  void SetRect(const RECT& r);
  void Intersect(const PixelRegion& other);
  void Intersect(const RECT& r) { Intersect(PixelRegion(r)); }
  void Union(const PixelRegion& other);
  void Subtract(const PixelRegion& other);
  void Xor(const PixelRegion& other);
  void Translate(int dx, int dy) { pixman_region32_translate(&region_, dx, dy); }
  bool Empty() const { return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&region_)); }
  bool Contains(int x, int y) const;
  RECT Bounds() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexity() const;
  // The rectangles, in bands from the top.
  const pixman_box32_t* Boxes(int& count) const;

  pixman_region32_t* get() { return &region_; }
  const pixman_region32_t* get() const { return &region_; }

 private:
  pixman_region32_t region_;
};

class Region final : public GdiObject {
 public:
  Region() : GdiObject(ObjectKind::kRegion) {}
  PixelRegion pixels;
};

}  // namespace ce::gdi
