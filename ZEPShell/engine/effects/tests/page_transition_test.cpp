/*
 * Plays the page transitions on a counting screen and checks the frames they present. Most tests
 * go through Play, which sets up the screen, makes two pages whose pixels encode their position
 * and runs a transition by id; the flip, flow and crossfade tests call their routine directly with
 * plain colours. Frames in the middle are sampled through the screen's onFrame callback, and the
 * finished picture is compared from the last frame kept. A callback therefore has to be set before
 * the transition starts, since the whole animation runs inside that one call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/effects/page_transition.h"
#include "engine/effects/tests/effects_test_support.h"
#include "engine/effects/transition_frame.h"

namespace {

using effects_testing::EffectsTest;
using effects_testing::FirstDifference;
using effects_testing::MakePicture;
using effects_testing::MakePlainPicture;

constexpr WORD kOldColour = 0x07E0;  // green
constexpr WORD kNewColour = 0x001F;  // blue

// Pages whose pixels tell where they come from.
WORD OldPixel(int x, int y) { return static_cast<WORD>(0x8000 | ((x * 7 + y * 3) & 0x7FFF)); }
// The top bit is clear here and set in OldPixel, so a pixel of one page can never be taken for the
// other's. At (1, 100) the old page holds 0x8000 | 307 = 0x8133 and the new one 1105 = 0x0451.
WORD NewPixel(int x, int y) { return static_cast<WORD>((x * 5 + y * 11) & 0x7FFF); }

struct Screen {
  int width, height, dpi;
};
constexpr Screen kSmall{240, 320, 96};
constexpr Screen kLarge{480, 640, 192};

class PageTransitionTest : public EffectsTest {
 protected:
  // The screen is set up before the transition because that releases the display and sets the
  // density. The frame count restarts at 0, so the callbacks see frame 1 as the first of this run,
  // and the pages stay in the fixture for comparison afterwards.
  void Play(std::int32_t id, const Screen& s, int top, int bottom) {
    UseScreen(s.width, s.height, s.dpi);
    screen.frames = 0;
    oldPage = MakePicture(s.width, s.height, OldPixel);
    newPage = MakePicture(s.width, s.height, NewPixel);
    PlayPageTransition(id, oldPage.get(), newPage.get(), top, bottom);
  }

  PixelSurfacePtr oldPage;
  PixelSurfacePtr newPage;
};

TEST_F(PageTransitionTest, EachRoutinePresentsItsFramesAndEndsOnTheNewPage) {
  // The counts depend on the screen as well as the routine: the large one at 192 DPI needs fewer
  // frames in each pair. Ids 9 and -4 are outside the table and must match the slide down of id 4,
  // with 31 and 20 frames.
  const struct {
    std::int32_t id;
    Screen screen;
    int frames;  // presented, the last frame included
  } cases[] = {
      {1, kSmall, 29}, {1, kLarge, 19}, {2, kSmall, 29}, {2, kLarge, 19},
      {3, kSmall, 31}, {3, kLarge, 20}, {4, kSmall, 31}, {4, kLarge, 20},
      {5, kSmall, 33}, {5, kLarge, 17}, {6, kSmall, 19}, {6, kLarge, 14},
      {7, kSmall, 41}, {7, kLarge, 29}, {8, kSmall, 41}, {8, kLarge, 29},
      {9, kSmall, 31}, {-4, kLarge, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id) + " at " + std::to_string(c.screen.dpi) + " DPI");
    Play(c.id, c.screen, 0, c.screen.height);
    EXPECT_EQ(screen.frames, c.frames);
    EXPECT_EQ(FirstDifference(screen, newPage.get(), 0, c.screen.height), "");
  }
}

// Id 0 does not present even the new page, so showing it is left to the caller.
TEST_F(PageTransitionTest, NoAnimationPresentsNothing) {
  Play(0, kSmall, 0, kSmall.height);
  EXPECT_EQ(screen.frames, 0);
}

TEST_F(PageTransitionTest, BandsAboveAndBelowStandStillAndEndAsEachRoutineLeavesThem) {
  const int top = 26, bottom = kSmall.height - 30;
  const struct {
    std::int32_t id;
    bool topFromNew;  // the last frame's top band
  } cases[] = {{1, false}, {3, false}, {6, true}, {7, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    // Goes up once per wrong sample, so one frame can add up to five.
    int framesWithMovingBands = 0;
    screen.onFrame = [&](int) {
      // These rows are the first and last of each band: 0 and 25 above, 290 and 319 below. Either
      // page's pixel is accepted, as flip and flow end with the new page's top band, but it must
      // be the pixel of that very position, which a shifted band would not give.
      for (const int y : {0, top - 1, bottom, kSmall.height - 1})
        if (screen.At(3, y) != OldPixel(3, y) && screen.At(3, y) != NewPixel(3, y)) ++framesWithMovingBands;
      // The bottom band must come from the old page in every frame, whichever routine runs.
      if (screen.At(7, bottom + 2) != OldPixel(7, bottom + 2)) ++framesWithMovingBands;
    };
    Play(c.id, kSmall, top, bottom);
    // The callback refers to locals of this pass, so it is removed before they go.
    screen.onFrame = nullptr;
    EXPECT_EQ(framesWithMovingBands, 0);
    EXPECT_EQ(FirstDifference(screen, newPage.get(), top, bottom), "");
    EXPECT_EQ(FirstDifference(screen, c.topFromNew ? newPage.get() : oldPage.get(), 0, top), "");
    EXPECT_EQ(FirstDifference(screen, oldPage.get(), bottom, kSmall.height), "");
  }
}

TEST_F(PageTransitionTest, SlidesMoveBothPagesTheWayTheyAreNamed) {
  const int w = kSmall.width, h = kSmall.height, y = 100;
  struct Probe {
    int x, y;
    WORD expected;
  };
  const struct {
    std::int32_t id;
    // One step into a slide each page has moved by one pixel: sliding left, column 0 shows the old
    // page's column 1 and column 239 the new page's column 0.
    Probe probes[2];  // in the first frame, where the offset is 1
  } cases[] = {
      {1, {{0, y, OldPixel(1, y)}, {w - 1, y, NewPixel(0, y)}}},
      {2, {{1, y, OldPixel(0, y)}, {0, y, NewPixel(w - 1, y)}}},
      {3, {{5, 0, OldPixel(5, 1)}, {5, h - 1, NewPixel(5, 0)}}},
      {4, {{5, 1, OldPixel(5, 0)}, {5, 0, NewPixel(5, h - 1)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    std::vector<WORD> seen;
    screen.onFrame = [&](int frame) {
      if (frame == 1)
        for (const Probe& p : c.probes) seen.push_back(screen.At(p.x, p.y));
    };
    Play(c.id, kSmall, 0, h);
    screen.onFrame = nullptr;
    // Stops here if the first frame never came, before the samples are indexed.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], c.probes[0].expected);
    EXPECT_EQ(seen[1], c.probes[1].expected);
  }
}

TEST_F(PageTransitionTest, FlipFoldsTheOldPageToItsCentreThenUnfoldsTheNewOne) {
  UseScreen(kSmall.width, kSmall.height, kSmall.dpi);
  oldPage = MakePlainPicture(kSmall.width, kSmall.height, kOldColour);
  newPage = MakePlainPicture(kSmall.width, kSmall.height, kNewColour);
  const int middle = kSmall.height / 2;
  std::vector<WORD> lastFold, lastUnfold;
  screen.onFrame = [&](int frame) {
    // Frame 9 is the fold at 90 columns, frame 18 the unfold at 90.
    std::vector<WORD>* probe = frame == 9 ? &lastFold : frame == 18 ? &lastUnfold : nullptr;
    if (!probe) return;
    // With 90 columns folded away on both sides the page spans columns 90 to 150. Its left edge
    // starts 90 / 2 = 45 rows down, so (90, 10) is black while (90, 160) still shows the page;
    // (150, 0) lies on the edge that keeps its full height.
    for (const auto& [x, y] : {std::pair{5, middle}, {120, middle}, {90, 10}, {90, middle}, {150, 0}, {235, middle}})
      probe->push_back(screen.At(x, y));
  };
  TransitionFlip(oldPage.get(), newPage.get(), 0, kSmall.height);
  // Outside the page black; its left edge lifted by 45 rows, its right edge at full height.
  EXPECT_EQ(lastFold, (std::vector<WORD>{0, kOldColour, 0, kOldColour, kOldColour, 0}));
  ASSERT_EQ(lastUnfold.size(), 6u);
  // Just the centre and the two outer samples are compared for the unfolding page; the slanted
  // edge is checked on the fold above.
  EXPECT_EQ(lastUnfold[0], 0);
  EXPECT_EQ(lastUnfold[1], kNewColour);
  EXPECT_EQ(lastUnfold[5], 0);
  // Nine folding frames, nine unfolding ones and the finished new page.
  EXPECT_EQ(screen.frames, 19);
}

TEST_F(PageTransitionTest, FlowSwingsTheOldPageIntoOneEdgeAndTheNewOneOutOfTheOther) {
  UseScreen(kSmall.width, kSmall.height, kSmall.dpi);
  oldPage = MakePlainPicture(kSmall.width, kSmall.height, kOldColour);
  newPage = MakePlainPicture(kSmall.width, kSmall.height, kNewColour);
  const int middle = kSmall.height / 2;
  std::vector<WORD> leaving, coming;
  screen.onFrame = [&](int frame) {
    // Frame 10: the old page 109 pixels into its edge; frame 40: the new page 11 pixels from home.
    if (frame == 10)
      for (const auto& [x, y] : {std::pair{0, 0}, {130, 2}, {130, middle}, {200, middle}})
        leaving.push_back(screen.At(x, y));
    // Eleven pixels from home the new page starts at column 11, so column 5 is still black and the
    // right edge is filled.
    if (frame == 40)
      for (const auto& [x, y] : {std::pair{5, middle}, {200, middle}, {239, middle}}) coming.push_back(screen.At(x, y));
  };
  TransitionFlow(oldPage.get(), newPage.get(), 0, kSmall.height, true);
  EXPECT_EQ(leaving, (std::vector<WORD>{kOldColour, 0, kOldColour, 0}));
  EXPECT_EQ(coming, (std::vector<WORD>{0, kNewColour, kNewColour}));
}

TEST_F(PageTransitionTest, TabBarIsDrawnOntoThePagesOnlyWhenShownOnTheCurrentPage) {
  constexpr WORD kTabColour = 0xF800;
  const struct {
    bool setting, currentPageShows, drawn;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.setting) + std::to_string(c.currentPageShows));
    // The three callbacks give the setting, whether the current page shows the bar, and the
    // drawing. The bar must appear when the first two are both true. TearDown clears them, as they
    // refer to this test's locals.
    SetTabBarAccess({[&] { return c.setting; }, [&] { return c.currentPageShows; }, [](PixelSurface* picture) {
                       RasterContext context{};
                       RasterInit(&context, picture);
                       RasterFillRectCoords(&context, 0, 300, 240, 320, kTabColour);
                     }});
    Play(1, kSmall, 0, kSmall.height);
    EXPECT_EQ(screen.At(10, 310), c.drawn ? kTabColour : NewPixel(10, 310));
    // Follows the setting alone: it is true in the second case although the current page hides the
    // bar.
    EXPECT_EQ(IsTabBarShown(false), c.setting);
    EXPECT_EQ(effects_testing::PixelOf(newPage.get(), 10, 310), NewPixel(10, 310)) << "the picture itself is left alone";
  }
}

TEST_F(PageTransitionTest, CrossfadeBlendsTheNewPageOverWhatTheScreenShowed) {
  UseScreen(kSmall.width, kSmall.height, kSmall.dpi);
  DisplaySurface* display = EnsureDisplay();
  ASSERT_NE(display, nullptr);
  {
    // The crossfade receives no old page and blends over what the display holds, so the display is
    // cleared to black first. The block ends the frame before the transition starts its own.
    const DisplayFrame frame(*display);
    ASSERT_TRUE(frame);
    RasterClear(display, 0);
  }
  newPage = MakePlainPicture(kSmall.width, kSmall.height, 0xFFFF);
  std::vector<WORD> seen;
  screen.onFrame = [&](int frame) {
    // Clearing the display presented frame 1, so frame 2 is the first of the fade, at level 1.
    // Sixteen frames later, at 8 levels a frame, frame 18 is at 1 + 16 * 8 = 129.
    if (frame == 2 || frame == 18) seen.push_back(screen.At(100, 100));
  };
  TransitionCrossfade(newPage.get(), 0, kSmall.height);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], 0) << "level 1 weighs nothing";
  EXPECT_NE(seen[1], 0);
  EXPECT_NE(seen[1], 0xFFFF) << "level 129 weighs about half";
  // The last frame must hold the exact colour, without a rounding loss from blending.
  EXPECT_EQ(screen.At(100, 100), 0xFFFF);
}

}  // namespace

namespace {

TEST_F(PageTransitionTest, ScreenReportingNoDensityStillEndsOnTheNewPage) {
  for (std::int32_t id = 1; id <= 8; ++id) {
    SCOPED_TRACE("id " + std::to_string(id));
    // A step scaled from a density of 0 would itself be 0 and the animation would never end, so
    // each routine has to keep advancing here and still finish on the new page.
    Play(id, Screen{240, 320, 0}, 0, 320);
    EXPECT_GT(screen.frames, 1);
    EXPECT_EQ(FirstDifference(screen, newPage.get(), 0, 320), "");
  }
}

}  // namespace
