/*
 * Draws on tiny 16-bit surfaces with the Raster calls and compares the resulting pixels with
 * values worked out by hand. A typical test makes a source and a target, ties a RasterContext to
 * the target with RasterInit, sets a key on the source or a clip on the context if it needs one,
 * draws, and reads the target back. The blends are worked out per channel of RGB565. Small
 * distinct pixel values show where a misplaced pixel came from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ce/display_kit.h"
#include "kit_test_support.h"

namespace {

using ce::display::testing::At;
using ce::display::testing::MakeSurface;
using ce::display::testing::Put;
using ce::display::testing::Rows;
using Picture = std::vector<std::vector<WORD>>;

// A pixel of this value is left out only when its surface has been given the key with
// PixelSurfaceSetColourKey.
constexpr WORD K = PIXEL_COLOUR_KEY;
// Red and blue share no bits, so after a blend the top five bits show the source's share and the
// bottom five the target's.
constexpr WORD kRed = 0xF800;
constexpr WORD kBlue = 0x001F;

TEST(RasterBlit, KeyedBlitLeavesOutTheSourcesKeyPixels) {
  PixelSurfacePtr src = MakeSurface({{K, 0x1111, K}, {0x2222, K, 0x3333}});
  PixelSurfaceSetColourKey(src.get(), K);
  PixelSurfacePtr dst = MakeSurface(4, 3, 0x7777);
  RasterContext ctx{};
  RasterInit(&ctx, dst.get());
  RasterBlit(&ctx, 1, 1, src.get(), nullptr);
  EXPECT_EQ(Rows(dst.get()), (Picture{{0x7777, 0x7777, 0x7777, 0x7777},
                                      {0x7777, 0x7777, 0x1111, 0x7777},
                                      {0x7777, 0x2222, 0x7777, 0x3333}}));
}

TEST(RasterBlit, WithoutAKeyMagentaIsCopiedLikeAnyColour) {
  PixelSurfacePtr src = MakeSurface({{K, 0x1111}});
  PixelSurfacePtr dst = MakeSurface(2, 1, 0);
  RasterContext ctx{};
  RasterInit(&ctx, dst.get());
  RasterBlit(&ctx, 0, 0, src.get(), nullptr);
  EXPECT_EQ(Rows(dst.get()), (Picture{{K, 0x1111}}));
}

TEST(RasterBlit, SourceRectangleDrawsOnlyThatPartAtThePoint) {
  PixelSurfacePtr src = MakeSurface({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  PixelSurfacePtr dst = MakeSurface(3, 3, 0);
  RasterContext ctx{};
  RasterInit(&ctx, dst.get());
  const RECT part{1, 1, 3, 3};
  // Right and bottom edges are exclusive: {1, 1, 3, 3} takes columns 1 and 2 of rows 1 and 2, the
  // values 5, 6, 8 and 9.
  RasterBlit(&ctx, 0, 0, src.get(), &part);
  EXPECT_EQ(Rows(dst.get()), (Picture{{5, 6, 0}, {8, 9, 0}, {0, 0, 0}}));
}

// Every blit kind is cut to the clip rectangle: the same table of placements for each.
TEST(RasterBlit, EveryKindIsClippedToTheClipRectangle) {
  PixelSurfacePtr src = MakeSurface(4, 4, 0xFFFF);
  PixelSurfacePtr mask = MakeSurface(4, 4, 0xFFFF);
  PixelSurfaceSetColourKey(src.get(), K);
  // Cuts each of the placements below, yet its corner (2, 2) is covered by all of them, which the
  // last check in the loop relies on.
  const RECT clip{2, 2, 6, 5};
  // Lambdas without captures convert to plain function pointers, so calls with different
  // parameters fit one signature.
  const struct {
    const char* name;
    void (*draw)(RasterContext*, PixelSurface*, PixelSurface*);
  } kinds[] = {
      {"keyed", [](RasterContext* c, PixelSurface* s, PixelSurface*) { RasterBlit(c, 0, 0, s, nullptr); }},
      {"masked", [](RasterContext* c, PixelSurface* s, PixelSurface* m) { RasterBlitMasked(c, 0, 0, s, m, nullptr); }},
      {"alpha", [](RasterContext* c, PixelSurface* s, PixelSurface*) { RasterBlitAlpha(c, 0, 0, s, nullptr, 0xFFFF); }},
      {"stretched",
       [](RasterContext* c, PixelSurface* s, PixelSurface*) {
         const RECT d{0, 0, 8, 8};
         RasterBlitStretched(c, &d, s, nullptr);
       }},
      {"rotated", [](RasterContext* c, PixelSurface* s, PixelSurface*) { RasterBlitRotated(c, 2, 2, 0.3f, s, nullptr); }},
      {"fill", [](RasterContext* c, PixelSurface*, PixelSurface*) { RasterFillRectCoords(c, -5, -5, 50, 50, 0xFFFF); }},
  };
  for (const auto& kind : kinds) {
    PixelSurfacePtr dst = MakeSurface(8, 8, 0);
    RasterContext ctx{};
    RasterInit(&ctx, dst.get());
    RasterSetClip(&ctx, &clip);
    kind.draw(&ctx, src.get(), mask.get());
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
        if (!inside) {
          EXPECT_EQ(At(dst.get(), x, y), 0) << kind.name << " drew outside the clip at " << x << "," << y;
        }
      }
    }
    // Without this check a call that draws nothing at all would pass.
    EXPECT_NE(At(dst.get(), 2, 2), 0) << kind.name << " drew nothing inside the clip";
  }
}

TEST(RasterBlit, PartsOutsideTheTargetOrSourceAreCut) {
  PixelSurfacePtr src = MakeSurface({{1, 2}, {3, 4}});
  PixelSurfacePtr dst = MakeSurface(2, 2, 0);
  RasterContext ctx{};
  RasterInit(&ctx, dst.get());
  // Source column 0 falls at x = -1 and source row 1 at y = 2, both off the target, so only the
  // value 2 lands, at (0, 1).
  RasterBlit(&ctx, -1, 1, src.get(), nullptr);
  EXPECT_EQ(Rows(dst.get()), (Picture{{0, 0}, {2, 0}}));
  RasterClear(&ctx, 0);
  const RECT beyond{1, -1, 5, 2};  // only column 1, rows 0 and 1 exist
  // The row -1 that does not exist would go to target row 0, so source row 0 goes to row 1: the 2
  // lands at (0, 1) and the 4 below it falls off the target.
  RasterBlit(&ctx, 0, 0, src.get(), &beyond);
  EXPECT_EQ(Rows(dst.get()), (Picture{{0, 0}, {2, 0}})) << "cut source moves the destination with it";
  // Positions near the limits of int must not wrap round into the target; the picture stays as it
  // was.
  RasterBlit(&ctx, 2000000000, 2000000000, src.get(), nullptr);
  RasterBlit(&ctx, -2000000000, -2000000000, src.get(), nullptr);
  EXPECT_EQ(Rows(dst.get()), (Picture{{0, 0}, {2, 0}}));
}

TEST(RasterBlit, BlitWithinOneSurfaceReadsTheOriginalPixels) {
  for (const bool keyed : {false, true}) {
    PixelSurfacePtr s = MakeSurface({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
    if (keyed) PixelSurfaceSetColourKey(s.get(), K);
    RasterContext ctx{};
    RasterInit(&ctx, s.get());
    const RECT part{0, 0, 3, 2};
    // The part lands one pixel right and down, over itself. A plain top-down copy would overwrite
    // row 1 first and then read 5, 1, 2 for row 2 instead of 5, 6, 7.
    RasterBlit(&ctx, 1, 1, s.get(), &part);
    EXPECT_EQ(Rows(s.get()), (Picture{{1, 2, 3, 4}, {5, 1, 2, 3}, {9, 5, 6, 7}})) << "keyed " << keyed;
  }
}

TEST(RasterBlit, MaskedBlitWeighsEachPixelByItsMaskGrey) {
  // Each channel is rounded on its own. At weight 8 of 32, red is 31 * 8 / 32 = 7.75, so 8, and
  // blue is 31 * 24 / 32 = 23.25, so 23. At weight 16 both are 15.5 and become 16.
  const struct {
    WORD mask;
    WORD expected;
  } cases[] = {
      {0xFFFF, kRed},                  // white: the source exactly
      {0x0000, kBlue},                 // black: the target kept
      {0x8410, (16 << 11) | 16},       // grey of 128: half and half, rounded
      {RasterGreyOfLevel(64), (8 << 11) | 23},  // a quarter: green 16 of 63 gives weight 8 of 32
  };
  for (const auto& c : cases) {
    PixelSurfacePtr src = MakeSurface(1, 1, kRed);
    PixelSurfacePtr mask = MakeSurface(1, 1, c.mask);
    PixelSurfacePtr dst = MakeSurface(1, 1, kBlue);
    RasterContext ctx{};
    RasterInit(&ctx, dst.get());
    RasterBlitMasked(&ctx, 0, 0, src.get(), mask.get(), nullptr);
    EXPECT_EQ(At(dst.get(), 0, 0), c.expected) << std::hex << c.mask;
  }
}

TEST(RasterBlit, MaskedBlitTakesTheMaskAtTheSourceRectangle) {
  PixelSurfacePtr src = MakeSurface({{kRed, kRed}});
  PixelSurfacePtr mask = MakeSurface({{0x0000, 0xFFFF}});
  PixelSurfacePtr dst = MakeSurface(2, 1, kBlue);
  RasterContext ctx{};
  RasterInit(&ctx, dst.get());
  const RECT second{1, 0, 2, 1};
  // Source and mask are both read at column 1, where the mask is white; reading the mask from its
  // own corner would find black and keep the blue.
  RasterBlitMasked(&ctx, 0, 0, src.get(), mask.get(), &second);
  EXPECT_EQ(Rows(dst.get()), (Picture{{kRed, kBlue}}));
}

// Red and blue keep the top five bits of the level and green the top six: 189 gives 23, 47 and 23,
// which pack to 0xBDF7.
TEST(RasterBlit, GreyOfLevelMatchesTheStoredMaskValues) {
  EXPECT_EQ(RasterGreyOfLevel(0), 0x0000);
  EXPECT_EQ(RasterGreyOfLevel(128), 0x8410);
  EXPECT_EQ(RasterGreyOfLevel(189), 0xBDF7);
  EXPECT_EQ(RasterGreyOfLevel(255), 0xFFFF);
}

TEST(RasterBlit, ConstantAlphaWeightIsTheTopFiveBitsOfTheGreysGreen) {
  // For level 189 the weight is 23, so a white target under black keeps 9 of 32 parts: 31 * 9 / 32
  // = 8.7 gives 9 and green 63 * 9 / 32 = 17.7 gives 18. Level 255 stops at weight 31, while a
  // white mask in RasterBlitMasked gives the source exactly.
  const struct {
    int level;
    WORD src, dst, expected;
  } cases[] = {
      {0, 0xFFFF, 0x0000, 0x0000},                      // weight 0: nothing drawn
      {7, 0xFFFF, 0x0000, 0x0000},                      // still weight 0
      {8, 0xFFFF, 0x0000, (1 << 11) | (2 << 5) | 1},    // weight 1 of 32
      {128, kRed, kBlue, (16 << 11) | 16},              // weight 16
      {255, 0xFFFF, 0x0000, (30 << 11) | (61 << 5) | 30},  // weight 31: never the source alone
      {189, 0x0000, 0xFFFF, (9 << 11) | (18 << 5) | 9},    // the tab bar's dimming, weight 23
  };
  for (const auto& c : cases) {
    PixelSurfacePtr src = MakeSurface(1, 1, c.src);
    PixelSurfacePtr dst = MakeSurface(1, 1, c.dst);
    RasterContext ctx{};
    RasterInit(&ctx, dst.get());
    RasterBlitAlpha(&ctx, 0, 0, src.get(), nullptr, RasterGreyOfLevel(c.level));
    EXPECT_EQ(At(dst.get(), 0, 0), c.expected) << "level " << c.level;
  }
}

TEST(RasterBlit, ConstantAlphaLeavesOutTheKey) {
  PixelSurfacePtr src = MakeSurface({{K, kRed}});
  PixelSurfaceSetColourKey(src.get(), K);
  PixelSurfacePtr dst = MakeSurface(2, 1, kBlue);
  RasterContext ctx{};
  RasterInit(&ctx, dst.get());
  RasterBlitAlpha(&ctx, 0, 0, src.get(), nullptr, RasterGreyOfLevel(128));
  EXPECT_EQ(Rows(dst.get()), (Picture{{kBlue, (16 << 11) | 16}}));
}

TEST(RasterStretch, TwoByTwoDoublesIntoFourByFour) {
  for (const bool keyed : {false, true}) {  // pixman's copy and our own keyed loop
    PixelSurfacePtr src = MakeSurface({{1, 2}, {3, K}});
    if (keyed) PixelSurfaceSetColourKey(src.get(), K);
    PixelSurfacePtr dst = MakeSurface(4, 4, 9);
    RasterContext ctx{};
    RasterInit(&ctx, dst.get());
    const RECT d{0, 0, 4, 4};
    RasterBlitStretched(&ctx, &d, src.get(), nullptr);
    const WORD k = keyed ? 9 : K;
    EXPECT_EQ(Rows(dst.get()), (Picture{{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, k, k}, {3, 3, k, k}})) << "keyed " << keyed;
  }
}

// pixman (plain) and the own loop (keyed, with a key that never occurs) pick the same pixels,
// also when a column centre falls exactly between two source pixels.
TEST(RasterStretch, PixmanAndOwnLoopSampleTheSamePixels) {
  const struct {
    int sw, sh, dw, dh;
  } cases[] = {{4, 4, 2, 2}, {3, 2, 6, 5}, {6, 3, 3, 7}, {5, 5, 8, 3}, {7, 1, 3, 1}};
  for (const auto& c : cases) {
    PixelSurfacePtr src = MakeSurface(c.sw, c.sh, 0);
    // No source is wider than 7, so with 16 per row no two pixels share a value; none is 0 like
    // the empty target, and none is 0xFFFF, the key set below.
    for (int y = 0; y < c.sh; ++y)
      for (int x = 0; x < c.sw; ++x) Put(src.get(), x, y, static_cast<WORD>(y * 16 + x + 1));
    PixelSurfacePtr plain = MakeSurface(c.dw + 2, c.dh + 2, 0);
    PixelSurfacePtr keyed = MakeSurface(c.dw + 2, c.dh + 2, 0);
    const RECT d{1, 1, 1 + c.dw, 1 + c.dh};
    RasterContext ctx{};
    RasterInit(&ctx, plain.get());
    RasterBlitStretched(&ctx, &d, src.get(), nullptr);
    // Set only after the plain draw, since the key is what sends the second draw through the other
    // loop.
    PixelSurfaceSetColourKey(src.get(), 0xFFFF);
    RasterInit(&ctx, keyed.get());
    RasterBlitStretched(&ctx, &d, src.get(), nullptr);
    EXPECT_EQ(Rows(plain.get()), Rows(keyed.get())) << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh;
  }
  PixelSurfacePtr src = MakeSurface({{1, 2, 3, 4}});
  PixelSurfacePtr dst = MakeSurface(2, 1, 0);
  RasterContext ctx{};
  RasterInit(&ctx, dst.get());
  const RECT d{0, 0, 2, 1};
  // Each target pixel spans two source pixels, so the centres 0.5 and 1.5 map to 1.0 and 3.0,
  // right on boundaries. The lower neighbours are pixels 0 and 2, with values 1 and 3.
  RasterBlitStretched(&ctx, &d, src.get(), nullptr);
  EXPECT_EQ(Rows(dst.get()), (Picture{{1, 3}})) << "a centre on a boundary takes the lower pixel";
}

TEST(RasterStretch, SqueezesAColumnStripOutOfASourceRectangle) {
  PixelSurfacePtr src = MakeSurface({{1, 2, 3, 4}, {5, 6, 7, 8}});
  PixelSurfacePtr dst = MakeSurface(3, 4, 0);
  RasterContext ctx{};
  RasterInit(&ctx, dst.get());
  const RECT s{2, 0, 3, 2};
  const RECT d{1, 0, 2, 4};
  // The strip is source column 2, holding 3 and 7; its two rows stretch to four, so each value
  // fills two rows.
  RasterBlitStretched(&ctx, &d, src.get(), &s);
  EXPECT_EQ(Rows(dst.get()), (Picture{{0, 3, 0}, {0, 3, 0}, {0, 7, 0}, {0, 7, 0}}));
}

TEST(RasterFill, FillAndClearKeepToTheClip) {
  PixelSurfacePtr dst = MakeSurface(4, 2, 0);
  RasterContext ctx{};
  RasterInit(&ctx, dst.get());
  RasterFillRectCoords(&ctx, 1, 0, 3, 1, 5);
  EXPECT_EQ(Rows(dst.get()), (Picture{{0, 5, 5, 0}, {0, 0, 0, 0}}));
  const RECT right{2, 0, 4, 2};
  RasterSetClip(&ctx, &right);
  RasterClear(&ctx, 7);
  EXPECT_EQ(Rows(dst.get()), (Picture{{0, 5, 7, 7}, {0, 0, 7, 7}}));
  // A null clip opens the whole target again, so the next clear reaches the columns the last one
  // left alone.
  RasterSetClip(&ctx, nullptr);
  RasterClear(&ctx, 1);
  EXPECT_EQ(Rows(dst.get()), (Picture{{1, 1, 1, 1}, {1, 1, 1, 1}}));
}

TEST(RasterFill, OddWidthsAndPlacesAreFilledExactly) {
  // pixman fills in 32-bit words; a fill starting or ending inside a word must not spill over.
  PixelSurfacePtr dst = MakeSurface(7, 1, 0);
  RasterContext ctx{};
  RasterInit(&ctx, dst.get());
  // Three pixels is an odd count, so at least one end of the fill falls inside a 32-bit word.
  RasterFillRectCoords(&ctx, 1, 0, 4, 1, 0xABCD);
  EXPECT_EQ(Rows(dst.get()), (Picture{{0, 0xABCD, 0xABCD, 0xABCD, 0, 0, 0}}));
}

}  // namespace
