#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ce/display_kit.h"
#include "kit_test_support.h"

namespace {

using ce::display::testing::At;
using ce::display::testing::MakeSurface;
using ce::display::testing::Put;
using ce::display::testing::Rows;

constexpr WORD K = PIXEL_COLOUR_KEY;
constexpr float kQuarter = std::numbers::pi_v<float> / 2;

// A clock hand 9 wide and 3 high pointing to 3 o'clock: the middle row is the hand (values 1 to
// 9 from the pivot end), the rows above and below are the key colour.
PixelSurfacePtr MakeHand() {
  PixelSurfacePtr hand = MakeSurface(9, 3, K);
  for (int x = 0; x < 9; ++x) Put(hand.get(), x, 1, static_cast<WORD>(x + 1));
  PixelSurfaceSetColourKey(hand.get(), K);
  return hand;
}

TEST(RasterRotate, QuarterTurnOfAHandAboutItsPivotPointsToTwelve) {
  PixelSurfacePtr hand = MakeHand();
  PixelSurfacePtr dst = MakeSurface(40, 40, 0);
  RasterContext ctx{};
  RasterInit(&ctx, dst.get());
  // The pivot is the hand's first pixel (0, 1), four pixels left of its centre pixel (4, 1).
  // Turned a quarter counter-clockwise that offset points up, so the centre goes 4 rows above
  // the pivot's place (20, 20).
  RasterBlitRotated(&ctx, 20, 16, kQuarter, hand.get(), nullptr);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(At(dst.get(), 20, 20 - i), i + 1) << "hand pixel " << i;
  int drawn = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) drawn += At(dst.get(), x, y) != 0;
  EXPECT_EQ(drawn, 9) << "the key rows stay out";
}

TEST(RasterRotate, HalfAndThreeQuarterTurnsMoveWholePixels) {
  const struct {
    float angle;
    int dx, dy;  // target step per source column
  } cases[] = {{0.0f, 1, 0}, {kQuarter, 0, -1}, {2 * kQuarter, -1, 0}, {3 * kQuarter, 0, 1}, {-kQuarter, 0, 1}};
  for (const auto& c : cases) {
    PixelSurfacePtr hand = MakeHand();
    PixelSurfacePtr dst = MakeSurface(30, 30, 0);
    RasterContext ctx{};
    RasterInit(&ctx, dst.get());
    RasterBlitRotated(&ctx, 15, 15, c.angle, hand.get(), nullptr);
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(At(dst.get(), 15 + (i - 4) * c.dx, 15 + (i - 4) * c.dy), i + 1) << "angle " << c.angle << " pixel " << i;
  }
}

TEST(RasterRotate, UnturnedBlitEqualsThePlainKeyedBlitAroundTheCentre) {
  PixelSurfacePtr hand = MakeHand();
  PixelSurfacePtr turned = MakeSurface(20, 20, 0x0101);
  PixelSurfacePtr plain = MakeSurface(20, 20, 0x0101);
  RasterContext ctx{};
  RasterInit(&ctx, turned.get());
  RasterBlitRotated(&ctx, 10, 10, 0.0f, hand.get(), nullptr);
  RasterInit(&ctx, plain.get());
  RasterBlit(&ctx, 10 - 9 / 2, 10 - 3 / 2, hand.get(), nullptr);
  EXPECT_EQ(Rows(turned.get()), Rows(plain.get()));
}

TEST(RasterRotate, ThroughAMaskEachPixelIsBlendedByItsWeight) {
  PixelSurfacePtr picture = MakeSurface(3, 3, 0xF800);
  PixelSurfacePtr mask = MakeSurface({{0, 0, 0}, {0xFFFF, 0x8410, 0}, {0, 0, 0}});
  PixelSurfacePtr dst = MakeSurface(9, 9, 0x001F);
  RasterContext ctx{};
  RasterInit(&ctx, dst.get());
  RasterBlitRotated(&ctx, 4, 4, kQuarter, picture.get(), mask.get());
  // Source (0, 1) is left of the centre: a quarter turn puts it below, at (4, 5).
  EXPECT_EQ(At(dst.get(), 4, 5), 0xF800);
  EXPECT_EQ(At(dst.get(), 4, 4), (16 << 11) | 16);
  EXPECT_EQ(At(dst.get(), 4, 3), 0x001F);
  EXPECT_EQ(At(dst.get(), 3, 4), 0x001F);
}

// Any angle: a solid square turned about its centre covers its inscribed circle without holes
// and nothing beyond its circumscribed one.
TEST(RasterRotate, AnyAngleCoversThePictureWithoutHoles) {
  PixelSurfacePtr square = MakeSurface(21, 21, 0xFFFF);
  for (const float degrees : {10.0f, 30.0f, 45.0f, 137.0f, -71.0f}) {
    PixelSurfacePtr dst = MakeSurface(50, 50, 0);
    RasterContext ctx{};
    RasterInit(&ctx, dst.get());
    RasterBlitRotated(&ctx, 25, 25, degrees * std::numbers::pi_v<float> / 180, square.get(), nullptr);
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 50; ++x) {
        const double r = std::hypot(x - 25, y - 25);
        if (r <= 9.5) {
          EXPECT_EQ(At(dst.get(), x, y), 0xFFFF) << degrees << " hole at " << x << "," << y;
        } else if (r >= 15.5) {
          EXPECT_EQ(At(dst.get(), x, y), 0) << degrees << " spill at " << x << "," << y;
        }
      }
    }
  }
}

TEST(RasterRotate, FarAwayOrNonFiniteTurnsDrawNothing) {
  PixelSurfacePtr hand = MakeHand();
  PixelSurfacePtr dst = MakeSurface(10, 10, 0);
  RasterContext ctx{};
  RasterInit(&ctx, dst.get());
  RasterBlitRotated(&ctx, 2000000000, -2000000000, 1.0f, hand.get(), nullptr);
  RasterBlitRotated(&ctx, 5, 5, std::nanf(""), hand.get(), nullptr);
  RasterBlitRotated(&ctx, 5, 5, INFINITY, hand.get(), nullptr);
  RasterBlitRotated(&ctx, 5, 5, 1.0f, dst.get(), nullptr);  // into itself
  for (const auto& row : Rows(dst.get()))
    for (const WORD v : row) EXPECT_EQ(v, 0);
}

}  // namespace
