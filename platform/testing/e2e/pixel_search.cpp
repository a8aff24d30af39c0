/*
 * Scans the rectangle row by row up to its first match; right and bottom edges are excluded, so an
 * empty rectangle gives false.
 */
#include "testing/e2e/pixel_search.h"

namespace ce::testing::e2e {

bool AnyPixel(const Image& shot, const RECT& r, const std::function<bool(COLORREF)>& ok) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (ok(shot.At(x, y))) return true;
  return false;
}

}  // namespace ce::testing::e2e
