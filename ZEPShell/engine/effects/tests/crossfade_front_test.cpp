#include <gtest/gtest.h>

#include "engine/effects/page_transition.h"
#include "engine/effects/tests/effects_test_support.h"
#include "engine/effects/tests/effects_windows.h"

namespace {

using effects_testing::EffectsTest;
using effects_testing::TestWindow;

class CrossfadeFrontTest : public EffectsTest {
 protected:
  void SetUp() override {
    UseScreen(240, 320, 96);
    ASSERT_NE(main.get(), nullptr);
    ASSERT_NE(other.get(), nullptr);
    SetForegroundWindow(main.get());
    effects_testing::DispatchPending();
    ASSERT_EQ(GetForegroundWindow(), main.get());
    SetMainWindow(main.get());
    page = effects_testing::MakePlainPicture(240, 320, 0x001F);
  }

  TestWindow main{RECT{0, 0, 240, 320}};
  TestWindow other{RECT{0, 0, 240, 320}};
  PixelSurfacePtr page;
};

TEST_F(CrossfadeFrontTest, FadeRunsToItsEndWhileTheMainWindowStaysInFront) {
  TransitionCrossfade(page.get(), 0, 320);
  EXPECT_EQ(screen.frames, 33);
}

TEST_F(CrossfadeFrontTest, FadeStopsOnceAnotherWindowTakesTheFront) {
  screen.onFrame = [&](int frame) {
    if (frame == 5) SetForegroundWindow(other.get());
  };
  TransitionCrossfade(page.get(), 0, 320);
  screen.onFrame = nullptr;
  EXPECT_EQ(screen.frames, 5) << "no frame after the switch, and the last one is not the main window's to show";
}

}  // namespace
