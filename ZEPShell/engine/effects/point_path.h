// The column path that shapes the flip and the flow: one point per screen column on the straight
// line between two points, y rounded up.
#pragma once

#include <cstdint>
#include <vector>

struct PathPoint {
  std::int32_t x;
  std::int32_t y;
  bool operator==(const PathPoint&) const = default;
};

using PointPath = std::vector<PathPoint>;

// (x0, y0), then one point for each x stepping towards x1 until it equals x1: |x1 - x0| + 1
// points. The line is computed in single precision, as the transitions have always drawn it.
// Fills `out`, reusing its storage.
void BuildPointPath(int x0, int y0, int x1, int y1, PointPath& out);
PointPath BuildPointPath(int x0, int y0, int x1, int y1);
