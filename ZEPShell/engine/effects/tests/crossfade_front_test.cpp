/*
 * Checks that the crossfade plays through while the main window is in front and ends early once
 * another window takes over. A frame callback switches the foreground window in the middle of the
 * fade, and the counted frames show where it stopped.
 */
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
    // The fade watches the front window, so each test must start with the main window there.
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
  // The screen takes every frame here, so that only the fade's own look at the front stops it.
  screen.acceptAll = true;
  screen.onFrame = [&](int frame) {
    // Runs during the fade, at its fifth frame, so the switch falls between two blended frames.
    if (frame == 5) SetForegroundWindow(other.get());
  };
  TransitionCrossfade(page.get(), 0, 320);
  screen.onFrame = nullptr;
  EXPECT_EQ(screen.frames, 6) << "five blended frames, then the last one";
  // Stopping early must still leave the complete new page on the screen.
  EXPECT_EQ(effects_testing::FirstDifference(screen, page.get(), 0, 320), "");
}

TEST_F(CrossfadeFrontTest, FrameRefusedAfterTheSwitchIsNotPresented) {
  screen.onFrame = [&](int frame) {
    if (frame == 5) SetForegroundWindow(other.get());
  };
  TransitionCrossfade(page.get(), 0, 320);
  screen.onFrame = nullptr;
  // Unlike the test above, acceptAll is not set here, so the closing frame is not counted.
  EXPECT_EQ(screen.frames, 5);
}

}  // namespace
