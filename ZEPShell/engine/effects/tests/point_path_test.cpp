/*
 * Checks the point lists built along a line and the mapping from stored transition ids to
 * transitions. Both are plain calculations, so no screen is needed.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/effects/page_transition.h"
#include "engine/effects/point_path.h"

namespace {

TEST(PointPath, FollowsTheLineOneColumnAtATimeRoundingUp) {
  // A vertical line gives just its starting point, since there is one point per column. Halves go
  // to the larger y in either direction: 0.5 becomes 1 and -0.5 becomes 0.
  const struct {
    int x0, y0, x1, y1;
    PointPath expected;
  } cases[] = {
      {5, 0, 5, 9, {{5, 0}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {4, 0, 0, 2, {{4, 0}, {3, 1}, {2, 1}, {1, 2}, {0, 2}}},
      {0, 0, 4, -2, {{0, 0}, {1, 0}, {2, -1}, {3, -1}, {4, -2}}},
      {2, 7, 3, 7, {{2, 7}, {3, 7}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BuildPointPath(c.x0, c.y0, c.x1, c.y1), c.expected) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
  }
}

TEST(PointPath, ReusedListHoldsOnlyTheNewPath) {
  PointPath path = BuildPointPath(0, 0, 480, 120);
  ASSERT_EQ(path.size(), 481u);
  EXPECT_EQ(path.back(), (PathPoint{480, 120}));
  // The list still holds 481 points, so this overload has to empty it before adding the three new
  // ones.
  BuildPointPath(10, 3, 8, 1, path);
  EXPECT_EQ(path, (PointPath{{10, 3}, {9, 2}, {8, 1}}));
}

TEST(PageTransitionIds, ValuesOutsideTheTableSlideDown) {
  for (const std::int32_t id : {9, 10, 1000, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(PageTransitionFromId(id), PageTransition::SlideDown) << id;
  }
  for (std::int32_t id = 0; id <= 8; ++id) EXPECT_EQ(static_cast<std::int32_t>(PageTransitionFromId(id)), id);
}

TEST(PageTransitionIds, ChoiceListPositionsStandForTheStoredIds) {
  // The list is not in id order: position 0 stands for id 1 and position 2 for id 0, so a chosen
  // position must be translated before it is stored.
  const std::int32_t expected[] = {1, 2, 0, 5, 6, 4, 3, 7, 8};
  for (std::size_t i = 0; i < kPageTransitionChoices.size(); ++i) {
    EXPECT_EQ(static_cast<std::int32_t>(kPageTransitionChoices[i].id), expected[i]) << i;
  }
  EXPECT_EQ(std::u16string(kPageTransitionChoices[2].name), u"No animation");
  EXPECT_EQ(std::u16string(kPageTransitionChoices[8].name), u"Flow Right");
}

}  // namespace
