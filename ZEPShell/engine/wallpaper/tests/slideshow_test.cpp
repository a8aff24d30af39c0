/*
 * Tests the slideshow first by itself and then through the wallpaper engine. The folder's pictures
 * are loaded, one is drawn to a bitmap, and its path goes to the registry, from where a later load
 * picks the picture to begin with. That registry value outlives a test, so tests that depend on it
 * write it first. Colours are mostly compared with each other and not with fixed values, since the
 * order of the folder's entries is not assumed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/wallpaper/slideshow.h"
#include "engine/wallpaper/wallpaper_engine.h"
#include "foundation/images/section.h"
#include "foundation/registry/registry.h"
#include "foundation/surfaces/surface.h"
#include "foundation/system/display.h"
#include "wallpaper_files.h"

namespace {

inline constexpr COLORREF kRed = 0x0000FF;
inline constexpr COLORREF kBlue = 0xFF0000;

std::u16string RememberedSlide() {
  CRegistry settings;
  std::u16string value;
  // Registry value names ignore letter case, so this reads the same value that Remember writes.
  // The default tells an absent value from a stored path.
  if (settings.Open(u"Software\\Murrelkin\\Morvix Desktop", true)) settings.ReadStringDef(u"Slideshow", value, u"<none>");
  return value;
}

void Remember(const std::u16string& path) {
  CRegistry settings;
  ASSERT_TRUE(settings.Open(u"Software\\Murrelkin\\Morvix Desktop", true));
  settings.WriteString(u"SlideShow", path);
}

COLORREF Centre(HDC dc, int width, int height) { return GetPixel(dc, width / 2, height / 2); }

TEST(SlideShowTest, IntervalIsAFractionOfADay) {
  struct Case {
    int minutes;
    double days;
  };
  // A day has 1440 minutes, so 90 minutes give 90 / 1440 = 0.0625, and 1500 minutes give one day
  // and 60 / 1440 = 1/24 more.
  for (const Case c : {Case{90, 0.0625}, Case{1440, 1.0}, Case{1500, 1.0 + 1.0 / 24}, Case{10, 10.0 / 1440}, Case{0, 0}}) {
    EXPECT_NEAR(SlideShow::IntervalInDays(c.minutes), c.days, 1e-9) << c.minutes;
  }
  SlideShow show;
  show.StartInterval(90, 100.0);
  // The start is day 100.0 and the interval 0.0625: just short of it nothing is due, and exactly
  // at it the slide is.
  EXPECT_FALSE(show.Due(100.0 + 0.0624));
  EXPECT_TRUE(show.Due(100.0 + 0.0625));
}

TEST(SlideShowTest, OnlyPicturesWithLowerCaseExtensionsAreTaken) {
  const std::u16string folder = u"\\Temp\\Slides1";
  for (const char16_t* name : {u"a.png", u"b.JPG", u"c.gif", u"d.txt", u"e.bmp.old", u"f.jpg"}) {
    // Each file gets valid BMP content whatever its name says, so only the name can decide which
    // ones are taken.
    PutSolidPicture(folder + u"\\" + name, 2, 2, kRed);
  }
  SlideShow show;
  show.Load(folder);
  std::vector<std::u16string> names = show.Entries();
  // The order in which a folder lists its files is not fixed, so the names are sorted before they
  // are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{folder + u"\\a.png", folder + u"\\c.gif", folder + u"\\f.jpg"}));
}

// The picture shown last comes back first; when it is gone, the next one that loads shows.
TEST(SlideShowTest, RememberedPictureShowsFirstAndIsPassedOverWhenGone) {
  const std::u16string folder = u"\\Temp\\Slides2\\";
  PutSolidPicture(folder + u"one.bmp", 4, 4, kRed);
  PutSolidPicture(folder + u"two.bmp", 4, 4, kBlue);
  const Section target = MakeSection(40, 30);
  const foundation::BitmapContext dc(target.bitmap.get());

  SlideShow show;
  show.Load(folder);
  ASSERT_EQ(show.Entries().size(), 2u);
  // Remembering the second entry shows that the registry decides the start, since without it the
  // first entry could come up anyway.
  const std::u16string second = show.Entries()[1];
  Remember(second);
  // The folder is given without its closing backslash this time, and the entries must still have
  // the same full paths.
  show.Load(u"\\Temp\\Slides2");
  EXPECT_EQ(show.Entries()[show.Current()], second);
  show.Show(dc.get(), 40, 30, 40, 30);
  EXPECT_EQ(RememberedSlide(), second);
  const COLORREF secondColour = Centre(dc.get(), 40, 30);
  EXPECT_NE(secondColour, 0u);
  EXPECT_EQ(GetPixel(dc.get(), 0, 0), 0u) << "around the centred picture the wallpaper is black";

  // The remembered path now names a file that is gone, so the reload has to fall back to the one
  // picture left and remember that instead.
  DeleteFile(second.c_str());
  show.Load(folder);
  show.Show(dc.get(), 40, 30, 40, 30);
  EXPECT_EQ(RememberedSlide(), show.Entries()[0]);
  EXPECT_NE(Centre(dc.get(), 40, 30), secondColour);
  EXPECT_FALSE(show.Advance()) << "the only picture left is the one shown";
}

TEST(SlideShowTest, EmptyFolderShowsBlackAndNeverAdvances) {
  CreateFolderPath(u"\\Temp\\NoSlides");
  Remember(u"\\Temp\\kept.png");
  SlideShow show;
  show.Load(u"\\Temp\\NoSlides");
  EXPECT_TRUE(show.Empty());
  const Section target = MakeSection(10, 10);
  const foundation::BitmapContext dc(target.bitmap.get());
  // White beforehand proves that the black found afterwards was painted by Show.
  PatBlt(dc.get(), 0, 0, 10, 10, WHITENESS);
  show.Show(dc.get(), 10, 10, 10, 10);
  EXPECT_EQ(Centre(dc.get(), 10, 10), 0u);
  EXPECT_FALSE(show.Advance());
  // With nothing to show, the path remembered earlier must not be overwritten.
  EXPECT_EQ(RememberedSlide(), u"\\Temp\\kept.png");
}

// The engine's clock listener: a due slideshow moves on to the next picture; after a restart of
// the wallpaper the remembered picture shows again.
TEST(SlideShowTest, ClockAdvancesTheWallpaperAndARestartResumesThere) {
  const std::u16string folder = u"\\Temp\\Slides3";
  PutSolidPicture(folder + u"\\red.bmp", 6, 6, kRed);
  PutSolidPicture(folder + u"\\blue.bmp", 6, 6, kBlue);
  // Replaces the path an earlier test left in the registry.
  Remember(u"");
  const int width = GetScreenWidth();
  const int height = GetScreenHeight();
  auto centre = [&] {
    Surface screen(RECT{0, 0, width, height});
    DrawWallpaper(&screen);
    return Centre(screen.dc, width, height);
  };
  COLORREF c1 = 0;
  COLORREF c2 = 0;
  SetWallpaper(folder, 7, &c1, &c2, 60, false);
  const COLORREF first = centre();
  const std::u16string firstPath = RememberedSlide();
  SyncWallpaperToClock();
  EXPECT_EQ(centre(), first) << "an hour has not passed";

  // The changed interval makes this a new setting, so the folder is loaded again and starts at the
  // remembered picture. An interval of 0 is due at once, so the next clock tick moves on.
  SetWallpaper(folder, 7, &c1, &c2, 0, false);
  SyncWallpaperToClock();
  const COLORREF next = centre();
  EXPECT_NE(next, first);
  EXPECT_NE(RememberedSlide(), firstPath);

  // Releasing frees the bitmap but keeps the setting. The reset empties the setting, without which
  // the same SetWallpaper call would count as unchanged and draw nothing.
  ReleaseWallpaper();
  ResetWallpaper();
  SetWallpaper(folder, 7, &c1, &c2, 0, false);
  EXPECT_EQ(centre(), next);

  SetWallpaper(u"\\Temp\\NoSlides", 7, &c1, &c2, 0, false);
  SyncWallpaperToClock();
  EXPECT_EQ(centre(), 0u);
  ReleaseWallpaper();
}

}  // namespace
