// The foundation's pictures and text on a headless device at 96 and 192 DPI: a window painting
// through the paint buffer shows the bitmap, the PNG with alpha, both kinds of targa, the icon,
// text plain and shadowed at the screen's density, a gradient and a bevel frame, each where it was
// drawn and in the colours the blending rules give; a presented frame shows alpha images.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "drawing_scene.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace drawing_scene;

// The screen keeps RGB565 and blending rounds: a blended colour may be a few steps further off.
constexpr int kBlendTolerance = 12;

POINT OnScreen(int x, int y) { return POINT{kWindowLeft + x, kWindowTop + y}; }
POINT CentreOf(const RECT& r, int dx = 0, int dy = 0) {
  return OnScreen((r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2 + dy);
}

// The first and last screen rows of the window rectangle that hold a pixel `ink` accepts.
std::pair<int, int> InkRows(const Image& shot, const RECT& r, bool (*ink)(COLORREF)) {
  int first = -1, last = -1;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (ink(shot.At(OnScreen(x, y)))) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return {first, last};
}

bool Whitish(COLORREF c) { return c != CLR_INVALID && GetRValue(c) > 128; }
bool Black(COLORREF c) { return IsDark(c); }

class DrawingE2eTest : public ::testing::Test {
 protected:
  void Start(int dpi) {
    InstallFile(BuildFolder() / "coredll.dll", HostPath("\\Windows\\coredll.dll"));
    InstallFile(BuildFolder() / "drawing_probe", HostPath("\\Windows\\drawingprobe.exe"));
    device_ = std::make_unique<HeadlessDevice>(
        DeviceOptions{.width = 480, .height = 640, .dpi = dpi, .install_package = false});
    ASSERT_TRUE(device_->started()) << device_->failure();
  }
  void TearDown() override {
    for (const auto& [run, window_class] : started_) device_->Close(run, window_class);
  }
  void RunProbe(const std::string& mode, const std::string& said) {
    const std::size_t mark = device_->LogMark();
    const CectlResult run = device_->Run("\\Windows\\drawingprobe.exe", {mode});
    ASSERT_EQ(run.code, 0) << run.output;
    started_.emplace_back(run, mode == "paint" ? "DrawingProbe" : "DrawingPresenter");
    ASSERT_TRUE(device_->LogHasAfter("drawing: " + said, mark)) << DeviceLog();
  }
  // Every picture, the text at `dpi` and the drawings of the painted scene.
  void ExpectScene(int dpi) {
    RunProbe("paint", "painted");
    const auto same = [](COLORREF a, COLORREF b) { return Near(a, b, kBlendTolerance); };
    EXPECT_TRUE(device_->ScreenShows([&](const Image& shot) {
      return same(shot.At(CentreOf(kBitmap, 0, -8)), RGB(255, 0, 0)) &&
             same(shot.At(CentreOf(kBitmap, 0, 8)), RGB(0, 255, 0));
    })) << "the bitmap, red rows over green ones, stretched";
    const Image shot = device_->Screenshot();
    ASSERT_FALSE(shot.Empty());
    // Outside every picture the background shows.
    EXPECT_TRUE(same(shot.At(OnScreen(5, 5)), kBackground));
    // The PNG's quarters: opaque red, green at half over the background, nothing, opaque magenta.
    EXPECT_TRUE(same(shot.At(CentreOf(kGlass, -8, -8)), RGB(255, 0, 0)));
    EXPECT_TRUE(same(shot.At(CentreOf(kGlass, 8, -8)), RGB(0, 128, 127)));
    EXPECT_TRUE(same(shot.At(CentreOf(kGlass, -8, 8)), kBackground));
    EXPECT_TRUE(same(shot.At(CentreOf(kGlass, 8, 8)), RGB(255, 0, 255)));
    // White at alpha 128 over blue; just past its edge, the blue.
    EXPECT_TRUE(same(shot.At(CentreOf(kHalfTarga)), RGB(128, 128, 255)));
    EXPECT_TRUE(same(shot.At(OnScreen(kHalfTarga.right, kHalfTarga.top)), kBackground));
    // The keyed targa's magenta half lets the background through.
    EXPECT_TRUE(same(shot.At(CentreOf(kKeyedTarga, -8)), kBackground));
    EXPECT_TRUE(same(shot.At(CentreOf(kKeyedTarga, 8)), RGB(0, 255, 0)));
    EXPECT_TRUE(same(shot.At(CentreOf(kIcon)), RGB(0, 255, 0)));

    // The text's capitals are about three quarters of the font's height, which grows with the DPI.
    const double em = (kTextPoints + 3) * dpi / 96.0;
    const RECT plain{kText.left, kText.top, kShadowText.left - 10, kText.bottom};
    const auto [top, bottom] = InkRows(shot, plain, &Whitish);
    ASSERT_GE(top, 0) << "no text";
    const int height = bottom - top + 1;
    EXPECT_GE(height, 0.55 * em) << dpi;
    EXPECT_LE(height, 0.85 * em) << dpi;
    EXPECT_LT(top - kText.top, em / 2) << "the text starts at its rectangle's top";
    EXPECT_EQ(InkRows(shot, plain, &Black).first, -1) << "plain text has no shadow";
    // The shadow: black just below and right of the white, a pixel or two down.
    const auto [shadow_top, shadow_bottom] = InkRows(shot, kShadowText, &Black);
    const auto [lit_top, lit_bottom] = InkRows(shot, kShadowText, &Whitish);
    ASSERT_GE(shadow_top, 0) << "no shadow";
    EXPECT_EQ(lit_top, top) << "both texts start on one line";
    EXPECT_GE(shadow_top, lit_top);
    EXPECT_LE(shadow_top, lit_top + 3);
    EXPECT_GT(shadow_bottom, lit_bottom);

    // The gradient runs from black to white, one step a pixel.
    for (const int step : {0, 64, 128, 192, 255}) {
      const COLORREF expected = RGB(step, step, step);
      EXPECT_TRUE(same(shot.At(OnScreen(kGradient.left + step, kGradient.top + 5)), expected)) << step;
    }
    // The bevel: outer at the sides, inner in the middle, under a gloss that fades downwards.
    const int lower = kBevel.bottom - 5;
    const int middle = (kBevel.left + kBevel.right) / 2;
    EXPECT_TRUE(same(shot.At(OnScreen(kBevel.left, lower)), kBevelOuter));
    EXPECT_TRUE(same(shot.At(OnScreen(middle, lower)), kBevelInner));
    EXPECT_TRUE(same(shot.At(OnScreen(kBevel.right - 1, lower)), kBevelOuter));
    EXPECT_TRUE(same(shot.At(OnScreen(middle, kBevel.top)), RGB(128, 128, 248)));
    const int gloss_high = GetRValue(shot.At(OnScreen(middle, kBevel.top + 4)));
    const int gloss_low = GetRValue(shot.At(OnScreen(middle, (kBevel.top + kBevel.bottom) / 2 - 2)));
    EXPECT_GT(gloss_high, gloss_low + 40);
    EXPECT_GT(gloss_low, 16) << "the gloss reaches down to the middle";
  }
  std::unique_ptr<HeadlessDevice> device_;
  std::vector<std::pair<CectlResult, std::string>> started_;
};

TEST_F(DrawingE2eTest, PaintedWindowShowsEveryKindOfPictureAndTextAt96Dpi) {
  ASSERT_NO_FATAL_FAILURE(Start(96));
  ExpectScene(96);
}

TEST_F(DrawingE2eTest, TextGrowsWithTheScreenAt192DpiAndAlphaImagesBlendInAPresentedFrame) {
  ASSERT_NO_FATAL_FAILURE(Start(192));
  ExpectScene(192);

  RunProbe("present", "presented");
  const auto same = [](COLORREF a, COLORREF b) { return Near(a, b, kBlendTolerance); };
  EXPECT_TRUE(device_->ScreenShows([&](const Image& shot) {
    return same(shot.At(kFrameHalf.x + 8, kFrameHalf.y + 8), RGB(128, 128, 255)) &&
           same(shot.At(kFrameHalf.x - 2, kFrameHalf.y + 8), kFrameBackground) &&
           same(shot.At(kFrameKeyed.x, kFrameKeyed.y), kFrameBackground) &&
           same(shot.At(kFrameKeyed.x + 1, kFrameKeyed.y), RGB(0, 255, 0));
  }));
}

}  // namespace
