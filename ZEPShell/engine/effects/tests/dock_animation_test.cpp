/*
 * Plays the dock slides and fades on a 240 by 320 test screen and checks the frame counts and
 * single pixels. Each case paints a known screen with ShowScreen, runs one effect and then reads
 * the result. The background, the page under the dock and each row of the look have their own
 * colours, so one pixel tells what was drawn there and how far it had moved.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/effects/dock_animation.h"
#include "engine/effects/dock_effect.h"
#include "engine/effects/tests/effects_test_support.h"
#include "engine/effects/tests/effects_windows.h"
#include "engine/effects/transition_frame.h"

namespace {

using effects_testing::EffectsTest;
using effects_testing::TestWindow;

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr WORD kBackground = 0x4208;  // what the screen shows before an effect
// Must match the green that the painter in SetUp fills in.
constexpr WORD kBackdrop = 0x07E0;    // the page under the dock, as the page manager paints it
constexpr RECT kBottomDock{0, 280, 240, 320};
constexpr RECT kFloatingDock{20, 100, 120, 140};

// A different colour for each row: row 10 gives 0x814A. A pixel therefore tells which row of the
// look it came from.
WORD LookRow(int row) { return static_cast<WORD>(0x8000 + row * 0x21); }

class DockAnimationTest : public EffectsTest {
 protected:
  void SetUp() override {
    UseScreen(kWidth, kHeight, 96);
    ASSERT_NE(main.get(), nullptr);
    SetForegroundWindow(main.get());
    SetMainWindow(main.get());
    effects_testing::DispatchPending();
    // Stands in for the page manager, so a hidden dock has to leave kBackdrop behind.
    SetDockBackdropPainter([](Surface& surface) {
      const foundation::UniqueBrush brush(CreateSolidBrush(RGB(0, 255, 0)));
      FillRect(surface.dc, &surface.rect, brush.get());
    });
  }

  void TearDown() override {
    // The painter is not part of the fixture, so it is taken out before the base class cleans up.
    SetDockBackdropPainter(nullptr);
    EffectsTest::TearDown();
  }

  // A look of the dock's size whose rows tell which row shows.
  void MakeLook(const RECT& dock) {
    look.Create(dock.right - dock.left, dock.bottom - dock.top);
    PixelBuffer b{};
    ASSERT_TRUE(PixelSurfaceLockPixels(look.GetSurface(false), &b));
    for (int y = 0; y < b.height; ++y) {
      // The pitch is in bytes, so the row address is worked out on a byte pointer before it is
      // used as pixels.
      auto* row = reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(b.pixels) + y * b.pitch);
      for (int x = 0; x < b.width; ++x) row[x] = LookRow(y);
    }
    PixelSurfaceUnlockPixels(look.GetSurface(false));
  }

  // The screen shows the background, with the look at the dock's place when `withDock`.
  void ShowScreen(const RECT& dock, bool withDock) {
    DisplaySurface* display = EnsureDisplay();
    ASSERT_NE(display, nullptr);
    {
      // The inner scope ends this frame before the counter is reset, so the tests count only the
      // effect's own frames.
      const DisplayFrame frame(*display);
      ASSERT_TRUE(frame);
      RasterClear(display, kBackground);
      if (withDock) look.Draw(display, dock.left, dock.top);
    }
    screen.frames = 0;
  }

  TestWindow main{RECT{0, 0, kWidth, kHeight}};
  AlphaImage look;
};

// The bottom dock travels 40 pixels. With 10 steps it moves 4 at a time, at offsets 1, 5 and so on
// to 37: ten frames and the last one make 11. With 60 steps the move is held at 1 pixel, giving 39
// and 1. A count of 0 is taken as 1, so a single moving frame precedes the last. The slide to the
// left covers 240 pixels at 8 each, which gives 30 and 1.
TEST_F(DockAnimationTest, SlidesTakeAboutTheirStepCountInFrames) {
  const struct {
    int code;
    bool show;
    int steps;
    int frames;  // presented, the last frame included
  } cases[] = {
      {kDockSlideDown, false, 30, 40}, {kDockSlideDown, false, 10, 11}, {kDockSlideDown, false, 5, 6},
      {kDockSlideUp, true, 30, 40},    {kDockSlideUp, true, 10, 11},    {kDockSlideUp, true, 5, 6},
      {kDockSlideUp, true, 60, 40},    {kDockSlideUp, true, 0, 2},      {kDockSlideLeft, true, 30, 31},
  };
  MakeLook(kBottomDock);
  for (const auto& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + (c.show ? " in, " : " out, ") + std::to_string(c.steps));
    ShowScreen(kBottomDock, !c.show);
    if (c.show) {
      SlideDockIn(kBottomDock, &look, c.code, true, c.steps);
    } else {
      SlideDockOut(kBottomDock, &look, c.code, true, c.steps);
    }
    EXPECT_EQ(screen.frames, c.frames);
    // Row 285 of the screen is row 5 of a dock that starts at 280.
    EXPECT_EQ(screen.At(5, 285), c.show ? LookRow(5) : kBackdrop) << "the last frame";
    // A point above the dock must come out of the effect unchanged.
    EXPECT_EQ(screen.At(5, 200), kBackground);
  }
}

// The dock is 40 rows high and gets 40 steps, so it moves one pixel per frame and frame 10 is
// offset 10. Shown, the look then stands at 100 - 40 + 10 = 70, and its first 30 rows are cut off
// at 100.
TEST_F(DockAnimationTest, UndockedDockWipesWithinItsOwnRectangle) {
  MakeLook(kFloatingDock);
  const int x = 50, top = kFloatingDock.top;
  struct Seen {
    WORD above, first, inside;
  };
  const struct {
    bool show;
    Seen expected;  // at offset 10
  } cases[] = {
      // Shown, it wipes down: its last 10 rows stand in the rectangle's first 10.
      {true, {kBackground, LookRow(30), kBackground}},
      // Hidden, it wipes up: rows 10 on stand at the top, the page shows below them.
      {false, {kBackground, LookRow(10), kBackdrop}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.show ? "show" : "hide");
    ShowScreen(kFloatingDock, !c.show);
    Seen seen{};
    screen.onFrame = [&](int frame) {
      // Samples the first row the look does not cover: ten rows down while it comes in, thirty
      // rows down while it leaves.
      if (frame == 10) seen = Seen{screen.At(x, top - 1), screen.At(x, top), screen.At(x, top + (c.show ? 10 : 30))};
    };
    const auto slide = DockSlideFor(DockEffect::SlideToDockedEdge, DockedEdge::None, c.show);
    ASSERT_TRUE(slide);
    if (c.show) {
      SlideDockIn(kFloatingDock, &look, slide->code, slide->docked, 40);
    } else {
      SlideDockOut(kFloatingDock, &look, slide->code, slide->docked, 40);
    }
    screen.onFrame = nullptr;
    // Nothing may be drawn above the dock's rectangle, even though the look's position lies there.
    EXPECT_EQ(seen.above, c.expected.above);
    EXPECT_EQ(seen.first, c.expected.first);
    EXPECT_EQ(seen.inside, c.expected.inside);
    EXPECT_EQ(screen.frames, 40);
  }
}

// Levels start at 1 and stay below 255. A step of 30 visits 1, 31 and so on to 241, which is nine
// blended frames; the unblended last frame is the added 1.
TEST_F(DockAnimationTest, FadesTakeAFrameForEachStepOfTheLevel) {
  const struct {
    const char16_t* speed;
    int dpi;
    int blended;
  } cases[] = {
      {u"slow", 96, 9}, {u"medium", 96, 26}, {u"fast", 96, 51},
      {u"slow", 192, 5}, {u"medium", 192, 13}, {u"fast", 192, 26},
  };
  MakeLook(kBottomDock);
  for (const auto& c : cases) {
    const int steps = DockStepsFromWord(c.speed, c.dpi);
    SCOPED_TRACE(std::to_string(steps) + " steps");
    // The screen starts without the dock for the fade in and with it for the fade out, which
    // copies the dock from the screen.
    ShowScreen(kBottomDock, false);
    FadeDockIn(kBottomDock, &look, steps);
    EXPECT_EQ(screen.frames, c.blended + 1);
    EXPECT_EQ(screen.At(5, 290), LookRow(10));

    ShowScreen(kBottomDock, true);
    FadeDockOut(kBottomDock, steps);
    EXPECT_EQ(screen.frames, c.blended + 1);
    EXPECT_EQ(screen.At(5, 290), kBackdrop);
  }
}

TEST_F(DockAnimationTest, FadeOutStartsFromTheDockAsTheScreenShowedIt) {
  MakeLook(kBottomDock);
  ShowScreen(kBottomDock, true);
  WORD first = 0;
  screen.onFrame = [&](int frame) {
    // Screen row 281 is row 1 of the look, and the first frame gives the dock a level of 254.
    if (frame == 1) first = screen.At(5, 281);
  };
  FadeDockOut(kBottomDock, 30);
  screen.onFrame = nullptr;
  // Weighed 31/32 the dock's (red 16, green 1) over the page's (red 0, green 63).
  EXPECT_GE(first >> 11, 15);
  EXPECT_LE((first >> 5) & 63, 4);
}

}  // namespace

namespace {

// A count of 0 is raised to 1, so levels 1 to 254 each get a frame; without that the level would
// never rise and the loop would not end.
TEST_F(DockAnimationTest, FadeWithoutAStepCountStillEnds) {
  MakeLook(kBottomDock);
  ShowScreen(kBottomDock, false);
  FadeDockIn(kBottomDock, &look, 0);
  EXPECT_EQ(screen.frames, 255) << "one level per frame, then the last frame";
  EXPECT_EQ(screen.At(5, 290), LookRow(10));
}

// "ShowDock:" takes any speed a script gives: one larger than the levels is a single blended frame.
TEST_F(DockAnimationTest, FadeWithAHugeStepCountTakesOneFrame) {
  MakeLook(kBottomDock);
  // Each count is held at 255, so the level goes from 1 to 256 and the loop ends after one frame.
  // Adding the largest int to the level unclamped would overflow.
  for (const int steps : {255, 1 << 30, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(std::to_string(steps) + " steps");
    ShowScreen(kBottomDock, false);
    FadeDockIn(kBottomDock, &look, steps);
    EXPECT_EQ(screen.frames, 2);
    EXPECT_EQ(screen.At(5, 290), LookRow(10));

    ShowScreen(kBottomDock, true);
    FadeDockOut(kBottomDock, steps);
    EXPECT_EQ(screen.frames, 2);
    // Even after a single blended frame, the dock must be gone completely.
    EXPECT_EQ(screen.At(5, 290), kBackdrop);
  }
}

}  // namespace
