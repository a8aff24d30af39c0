#include "foundation/dialogs/framework/template_choice.h"

#include <gtest/gtest.h>

namespace {

using foundation::dialogs::ChooseTemplate;
using foundation::dialogs::TemplateIds;

struct ShapeCase {
  TemplateIds ids;
  int width;
  int height;
  int expected;
};

TEST(TemplateChoiceTest, ScreenShapePicksTheTemplateOrFallsBackToTheDefault) {
  const ShapeCase cases[] = {
      {{184, 0, 0}, 240, 320, 184},       // portrait
      {{184, 0, 0}, 320, 240, 184},       // landscape without a landscape template
      {{184, 0, 0}, 480, 480, 184},       // square without a square template
      {{10, 11, 12}, 240, 320, 10},       // portrait never takes the others
      {{10, 11, 12}, 640, 480, 12},       // landscape
      {{10, 11, 12}, 480, 480, 11},       // square
      {{10, 0, 12}, 240, 240, 10},        // square falls back to the default, not the landscape one
      {{10, 11, 0}, 641, 640, 10},        // one pixel wider is landscape, not square
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseTemplate(c.ids, c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

}  // namespace
