#include "gwes/paint/region.h"

#include <gtest/gtest.h>

#include <limits>

namespace ce::gwes {
namespace {

constexpr LONG kMin = std::numeric_limits<LONG>::min();
constexpr LONG kMax = std::numeric_limits<LONG>::max();

// A program may place a window anywhere: rectangles near the ends of the 32-bit range still make
// regions that hold the part that matters, with no overflow on the way.
TEST(RegionTest, RectanglesSpanningTheWholeRangeStillCoverTheScreen) {
  const RECT screen{0, 0, 240, 320};
  const RECT huge[] = {{kMin, kMin, kMax, kMax}, {-1275068416, 0, 1612709888, 320}, {0, kMin, 240, kMax}};
  for (const RECT& rect : huge) {
    Region united;
    united.Union(rect);
    united.Intersect(screen);
    EXPECT_EQ(united.Bounds().right, 240);
    EXPECT_EQ(united.Bounds().bottom, 320);

    Region made(rect);
    made.Intersect(Region(screen));
    EXPECT_FALSE(made.Empty());

    Region left(screen);
    left.Subtract(rect);
    EXPECT_TRUE(left.Empty());
  }
}

}  // namespace
}  // namespace ce::gwes
