/*
 * Tests the engine from outside: a setting goes in through SetWallpaper, the bitmap is copied to a
 * screen-sized surface, and single pixels are read from it. The fixture runs each of its tests at
 * two screen resolutions and starts from a black bitmap with an empty setting. The tests share the
 * registry, the files on the device and the engine's one state, so those that write theme pictures
 * delete them again. The search for theme pictures and the picture cache are also tested directly,
 * without the engine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/shell/shell_context.h"
#include "engine/wallpaper/picture_cache.h"
#include "engine/wallpaper/today_theme.h"
#include "engine/wallpaper/wallpaper_engine.h"
#include "foundation/registry/registry.h"
#include "foundation/surfaces/surface.h"
#include "foundation/system/display.h"
#include "wallpaper_files.h"

namespace {

// A COLORREF has the byte order 0x00BBGGRR, so red is the low byte.
inline constexpr COLORREF kRed = 0x0000FF;
inline constexpr COLORREF kGreen = 0x00FF00;
inline constexpr COLORREF kBlue = 0xFF0000;
inline constexpr COLORREF kWhite = 0xFFFFFF;
inline constexpr COLORREF kBlack = 0x000000;

// The wallpaper holds 16-bit pixels: channels compare within the steps of RGB565.
bool Near(COLORREF a, COLORREF b) {
  // Red and blue keep 5 bits in RGB565, a step of 8, and green keeps 6 bits, a step of 4. A
  // difference of 8 therefore covers one step in each channel.
  return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// What a page painted over the whole screen would show of the wallpaper at (x, y).
class WallpaperTest : public ::testing::TestWithParam<int> {
 protected:
  // The resolution is set before the size is read and before the bitmap is made. ResetWallpaper
  // also empties the setting, so a test's first Set is not taken for a repeat of the last test's.
  void SetUp() override {
    GetScreenMetrics().dpiX = GetParam();
    GetScreenMetrics().dpiY = GetParam();
    width = GetScreenWidth();
    height = GetScreenHeight();
    ResetWallpaper();
  }
  void TearDown() override {
    ReleaseWallpaper();
    // Puts the default metrics back, as they are shared with the tests that run after this one.
    GetScreenMetrics() = ScreenMetrics{};
  }

  // Sets the wallpaper and copies it to a new surface, so At reads what this call left. The member
  // colour1 receives what SetWallpaper writes back, which tests use to see whether the picture was
  // found.
  void Set(const std::u16string& path, int kind, COLORREF c1, COLORREF c2 = 0, int interval = 0, bool force = false) {
    colour1 = c1;
    COLORREF second = c2;
    SetWallpaper(path, kind, &colour1, &second, interval, force);
    screen = std::make_unique<Surface>(RECT{0, 0, width, height});
    DrawWallpaper(screen.get());
  }

  COLORREF At(int x, int y) const { return GetPixel(screen->dc, x, y); }

  int width = 0;
  int height = 0;
  COLORREF colour1 = 0;
  std::unique_ptr<Surface> screen;
};

TEST_P(WallpaperTest, ColourAndGradientsShowTheirColoursAtTheEdges) {
  Set(u"", 0, kRed);
  EXPECT_TRUE(Near(At(0, 0), kRed));
  EXPECT_TRUE(Near(At(width - 1, height - 1), kRed));

  Set(u"", 1, kBlue, kWhite);
  EXPECT_TRUE(Near(At(width / 2, 0), kBlue));
  EXPECT_TRUE(Near(At(width / 2, height - 1), kWhite));
  // The middle must already have moved away from the first colour, which a plain fill would not
  // do.
  EXPECT_FALSE(Near(At(width / 2, height / 2), kBlue));

  Set(u"", 2, kGreen, kBlack);
  EXPECT_TRUE(Near(At(0, height / 2), kGreen));
  EXPECT_TRUE(Near(At(width - 1, height / 2), kBlack));
  EXPECT_TRUE(Near(At(0, 0), At(0, height - 1))) << "a horizontal gradient does not change down the screen";
}

TEST_P(WallpaperTest, CentredPictureLiesInTheMiddleOnBlack) {
  PutSolidPicture(u"\\Temp\\Wall\\centre.bmp", 20, 10, kRed);
  Set(u"\\Temp\\Wall\\centre.bmp", 3, kGreen);
  // The same integer halving as in the painter, so an odd remainder falls on the same side.
  const int left = (width - 20) / 2;
  const int top = (height - 10) / 2;
  EXPECT_TRUE(Near(At(left, top), kRed));
  // The last pixel inside is left + 19 and top + 9; the checks below look one pixel outside the
  // picture.
  EXPECT_TRUE(Near(At(left + 19, top + 9), kRed));
  EXPECT_TRUE(Near(At(left - 1, top), kBlack));
  EXPECT_TRUE(Near(At(left + 20, top + 9), kBlack));
  EXPECT_TRUE(Near(At(left, top + 10), kBlack));
  // The picture was found, so the first colour comes back untouched.
  EXPECT_EQ(colour1, kGreen);
}

TEST_P(WallpaperTest, StretchedPictureFillsTheScreen) {
  // One colour per pixel: each should cover a quarter of the screen after stretching.
  PutPicture(u"\\Temp\\Wall\\quarters.bmp", 2, 2, [](int x, int y) { return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kWhite); });
  Set(u"\\Temp\\Wall\\quarters.bmp", 4, 0);
  EXPECT_TRUE(Near(At(0, 0), kRed));
  EXPECT_TRUE(Near(At(width - 1, 0), kGreen));
  EXPECT_TRUE(Near(At(0, height - 1), kBlue));
  EXPECT_TRUE(Near(At(width - 1, height - 1), kWhite));
  EXPECT_TRUE(Near(At(width / 2 - 2, height / 2 - 2), kRed));
}

TEST_P(WallpaperTest, TiledPictureRepeatsFromTheTopLeftCorner) {
  // Only the corner pixel is red, so a red pixel on the screen marks the start of a tile.
  PutPicture(u"\\Temp\\Wall\\tile.bmp", 7, 5, [](int x, int y) { return x == 0 && y == 0 ? kRed : kBlue; });
  Set(u"\\Temp\\Wall\\tile.bmp", 5, 0);
  // The last point is the start of the last tile that still has a right neighbour on the screen.
  // On a width of 240 it is (238 / 7) * 7 = 238, and 239 is the neighbour.
  for (const POINT p : {POINT{0, 0}, POINT{7, 0}, POINT{0, 5}, POINT{14, 10}, POINT{((width - 2) / 7) * 7, ((height - 1) / 5) * 5}}) {
    EXPECT_TRUE(Near(At(p.x, p.y), kRed)) << p.x << "," << p.y;
    EXPECT_TRUE(Near(At(p.x + 1, p.y), kBlue)) << p.x << "," << p.y;
  }
}

TEST_P(WallpaperTest, MissingPictureGivesBlackAndClearsTheFirstColour) {
  for (const int kind : {3, 4, 5}) {
    // White first, so the black below can't be left over from the previous pass.
    Set(u"", 0, kWhite);
    Set(u"\\Temp\\Wall\\nothing.bmp", kind, kGreen);
    EXPECT_TRUE(Near(At(width / 2, height / 2), kBlack)) << kind;
    EXPECT_EQ(colour1, 0u) << kind;
  }
}

TEST_P(WallpaperTest, KindsWithoutDrawingKeepTheWallpaper) {
  for (const int kind : {8, 10, -1}) {
    // Green is drawn first; the second call stores the new setting and counts as a change, yet
    // paints nothing over it.
    Set(u"", 0, kGreen);
    Set(u"", kind, kRed);
    EXPECT_TRUE(WallpaperChanged());
    EXPECT_TRUE(Near(At(3, 3), kGreen)) << kind;
  }
}

TEST_P(WallpaperTest, SameSettingInOtherLetterCaseChangesNothingUnlessForced) {
  PutSolidPicture(u"\\Temp\\Wall\\same.bmp", 4, 4, kRed);
  Set(u"\\Temp\\Wall\\same.bmp", 3, 0);
  EXPECT_TRUE(WallpaperChanged());
  // Only the letter case of the path differs, so this must be treated as the setting already
  // shown.
  Set(u"\\TEMP\\wall\\SAME.BMP", 3, 0);
  EXPECT_FALSE(WallpaperChanged());
  Set(u"\\TEMP\\wall\\SAME.BMP", 3, 0, 0, 0, true);
  EXPECT_TRUE(WallpaperChanged());
  Set(u"\\TEMP\\wall\\SAME.BMP", 3, 0, 0, 5);
  EXPECT_TRUE(WallpaperChanged()) << "the interval is part of the setting";
}

// The Today theme's picture is tiled at the screen's DPI over the theme's; a theme DPI of 0 or
// no value at all leaves it unscaled.
TEST_P(WallpaperTest, TodayThemePictureIsTiledAtTheThemesScale) {
  PutPicture(u"\\windows\\tdywater.bmp", 4, 4, [](int x, int y) { return x == 0 && y == 0 ? kRed : kBlue; });
  struct Case {
    int themeDpi;  // 0 = value absent
    bool write;
    int period;
  };
  const int dpi = GetParam();
  // Half the screen's DPI gives a scale of 2, so the 4-pixel picture repeats every 8 pixels. The
  // other cases give a scale of 1 and a period of 4.
  for (const Case c : {Case{0, false, 4}, Case{0, true, 4}, Case{dpi, true, 4}, Case{dpi / 2, true, 8}}) {
    CRegistry root;
    // Removes the value written by the previous case, so that the absent value is really absent.
    root.DeleteKey(u"Software\\Microsoft\\Today");
    if (c.write) {
      CRegistry today;
      ASSERT_TRUE(today.Open(u"Software\\Microsoft\\Today", true));
      today.WriteDWORD(u"DPI", c.themeDpi);
    }
    // The setting is the same in each case, so it must be forced; forcing also empties the picture
    // cache.
    Set(u"", 6, 0, 0, 0, true);
    EXPECT_TRUE(Near(At(c.period, c.period), kRed)) << c.themeDpi;
    EXPECT_TRUE(Near(At(c.period - 1, 0), kBlue)) << c.themeDpi;
  }
  // TodayThemeTest begins by expecting that no theme picture exists.
  DeleteFile(u"\\windows\\tdywater.bmp");
}

// A path of the animated kind plays whatever the kind, but only kind 9 moves it on: with a first
// step of no length, the tick shows the second step at once under kind 9 and never under kind 3.
TEST_P(WallpaperTest, AnimatedFileAdvancesOnlyUnderTheAnimatedKind) {
  PutSolidPicture(u"\\Temp\\Wall\\red.bmp", 8, 8, kRed);
  PutSolidPicture(u"\\Temp\\Wall\\blue.bmp", 8, 8, kBlue);
  PutText(u"\\Temp\\Wall\\two.AnimateWall",
          "[step0]\nduration=0\nfile=red.bmp\n[step1]\nduration=100\nfile=blue.bmp\n");
  for (const int kind : {3, 9}) {
    Set(u"\\Temp\\Wall\\two.AnimateWall", kind, 0);
    EXPECT_TRUE(Near(At(2, 2), kRed)) << kind;
    // Called directly, so the test need not wait for the window's timer.
    AnimateWallpaperTick();
    // An equal setting does not reload the animation; the call only copies the bitmap to a new
    // surface, now with whatever the tick drew.
    Set(u"\\Temp\\Wall\\two.AnimateWall", kind, 0);
    EXPECT_FALSE(WallpaperChanged());
    EXPECT_TRUE(Near(At(2, 2), kind == 9 ? kBlue : kRed)) << kind;
    Set(u"", 0, kGreen);
  }
}

INSTANTIATE_TEST_SUITE_P(Dpi, WallpaperTest, ::testing::Values(96, 192));

// Files are added from the lowest rank to the highest, and each new one must win over those
// already there. The name counts before the extension: "tdywater.jpg" beats "stwater.bmp", and the
// name with the screen's size beats "tdywater.png" although it is a .gif.
TEST(TodayThemeTest, PictureNamesAreTriedInTheThemesOrder) {
  const int w = GetScreenWidth();
  const int h = GetScreenHeight();
  std::u16string exact;
  {
    // The name is plain ASCII, so copying it character by character widens it correctly.
    std::string text = "\\windows\\tdywater_" + std::to_string(w) + "_" + std::to_string(h) + ".gif";
    exact.assign(text.begin(), text.end());
  }
  EXPECT_EQ(FindTodayThemePicture(w, h), u"");
  PutSolidPicture(u"\\windows\\stwater.bmp", 2, 2, kRed);
  EXPECT_EQ(FindTodayThemePicture(w, h), u"\\windows\\stwater.bmp");
  PutSolidPicture(u"\\windows\\tdywater.jpg", 2, 2, kRed);
  EXPECT_EQ(FindTodayThemePicture(w, h), u"\\windows\\tdywater.jpg");
  PutSolidPicture(u"\\windows\\tdywater.png", 2, 2, kRed);
  EXPECT_EQ(FindTodayThemePicture(w, h), u"\\windows\\tdywater.png");
  PutSolidPicture(exact, 2, 2, kRed);
  EXPECT_EQ(FindTodayThemePicture(w, h), exact);
  for (const std::u16string& path : {std::u16string(u"\\windows\\stwater.bmp"), std::u16string(u"\\windows\\tdywater.jpg"),
                                    std::u16string(u"\\windows\\tdywater.png"), exact}) {
    DeleteFile(path.c_str());
  }
}

TEST(PictureCacheTest, FileIsDecodedOnceWhileItStaysInUse) {
  PutSolidPicture(u"\\Temp\\Cache\\one.bmp", 3, 3, kRed);
  PutSolidPicture(u"\\Temp\\Cache\\two.bmp", 3, 3, kBlue);
  PictureCache cache;
  ASSERT_NE(cache.Get(u"\\Temp\\Cache\\one.bmp"), nullptr);
  ASSERT_NE(cache.Get(u"\\Temp\\Cache\\two.bmp"), nullptr);
  // Another letter case must find the first entry again, which leaves the count at two.
  ASSERT_NE(cache.Get(u"\\TEMP\\Cache\\ONE.bmp"), nullptr);
  EXPECT_EQ(cache.Decodes(), 2);
  EXPECT_EQ(cache.Get(u"\\Temp\\Cache\\none.bmp"), nullptr);
  // The first failed try counts as the third decode, and the second is answered from memory.
  EXPECT_EQ(cache.Get(u"\\Temp\\Cache\\none.bmp"), nullptr);
  EXPECT_EQ(cache.Decodes(), 3) << "a missing file is not looked for at every drawing";
  // The scale is part of what identifies an entry, so the same file at 2.0 is decoded again, with
  // a width of 3 * 2 = 6.
  ASSERT_NE(cache.Get(u"\\Temp\\Cache\\one.bmp", 2.0), nullptr);
  EXPECT_EQ(cache.Get(u"\\Temp\\Cache\\one.bmp", 2.0)->Width(), 6);
  EXPECT_EQ(cache.Decodes(), 4);
}

}  // namespace
