/*
 * Samples a straight line once per column, in either direction, into a vector the caller can
 * reuse.
 */
#include "engine/effects/point_path.h"

#include <cmath>
#include <cstdlib>

void BuildPointPath(int x0, int y0, int x1, int y1, PointPath& out) {
  out.clear();
  // Widened so the difference cannot overflow.
  out.reserve(static_cast<std::size_t>(std::abs(static_cast<long long>(x1) - x0)) + 1);
  out.push_back(PathPoint{x0, y0});
  // A vertical line gives only its start and avoids dividing by zero.
  if (x1 == x0) return;
  const float slope = static_cast<float>(y1 - y0) / static_cast<float>(x1 - x0);
  const float offset = static_cast<float>(y0) - static_cast<float>(x0) * slope;
  const int step = x1 > x0 ? 1 : -1;
  for (int x = x0; x != x1;) {
    x += step;
    const float y = static_cast<float>(x) * slope + offset;
    // From (0, 0) to (4, 2) the y values after the start are 1, 1, 2, 2.
    out.push_back(PathPoint{x, static_cast<std::int32_t>(std::ceil(static_cast<double>(y)))});
  }
}

PointPath BuildPointPath(int x0, int y0, int x1, int y1) {
  PointPath path;
  BuildPointPath(x0, y0, x1, y1, path);
  return path;
}
