/*
 * Checks that a page's wallpaper belongs to that page. Each test page is written as a "page.dat"
 * file with its own plain colour, the page manager loads the folders, and pixels are read back
 * from two places: the engine's shared wallpaper bitmap and a page's own off-screen picture. The
 * order matters, because the shared bitmap is read once before and once after the other page is
 * rendered.
 */
#include <gtest/gtest.h>

#include "engine/pages/page_manager.h"
#include "engine/pages/tests/theme_fixture.h"
#include "engine/wallpaper/wallpaper_engine.h"
#include "foundation/surfaces/surface.h"
#include "foundation/system/display.h"

namespace {

using PageWallpaperTest = ThemeTest;

// "page.dat" with its defaults but a single-colour wallpaper.
Bytes ColourPage(COLORREF colour) {
  const Bytes payload = Concat({WireString(""), Int32(0), Int32(0), Byte(1), Byte(0), Int32(colour), Int32(0), Int32(0), Byte(1),
                 Byte(0), WireString(""), WireString(""), Int32(0), Byte(0), Byte(0), Byte(0), Byte(0), WireString(""),
                 WireString(""), Int32(10)});
  // The payload's byte count goes in front of it, so it must be taken after the payload is
  // complete.
  return Concat({Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

// The bounds leave room for the rounding of 16-bit pixels. A COLORREF holds red in its lowest
// byte, so 0x0000FF is red and 0xFF0000 is blue.
bool IsRed(COLORREF c) { return GetRValue(c) > 240 && GetGValue(c) < 16 && GetBValue(c) < 16; }
bool IsBlue(COLORREF c) { return GetBValue(c) > 240 && GetGValue(c) < 16 && GetRValue(c) < 16; }

COLORREF WallpaperAt(int x, int y) {
  Surface screen(RECT{0, 0, GetScreenWidth(), GetScreenHeight()});
  DrawWallpaper(&screen);
  return GetPixel(screen.dc, x, y);
}

COLORREF PictureAt(PixelSurface* picture, int x, int y) {
  const HDC dc = PixelSurfaceGetDC(picture);
  const COLORREF c = GetPixel(dc, x, y);
  PixelSurfaceReleaseDC(picture, dc);
  return c;
}

// Each page paints over its own wallpaper, also when its picture is made off the screen; the
// page shown keeps its wallpaper afterwards.
TEST_F(PageWallpaperTest, PagePicturesShowTheirOwnWallpaperAndTheShownPageKeepsItsOwn) {
  MakeFolder(u"Page_A");
  MakeFolder(u"Page_B");
  PutFile(themeFolder + u"Page_A\\page.dat", ColourPage(0x0000FF));
  PutFile(themeFolder + u"Page_B\\page.dat", ColourPage(0xFF0000));
  PageManager manager;
  manager.GetCurrentPage()->Activate(true, true, false, true);
  ASSERT_EQ(manager.GetCurrentPage()->GetName(), u"A");
  EXPECT_TRUE(IsRed(WallpaperAt(5, 200)));
  Page* b = manager.FindPageByName(u"B");
  // Page B is rendered while page A is still the one shown.
  PixelSurface* picture = manager.RenderSurface(b);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(IsBlue(PictureAt(picture, 5, 200))) << "page B's picture over its blue wallpaper";
  EXPECT_TRUE(IsRed(WallpaperAt(5, 200))) << "page A, still shown, keeps its red wallpaper";
}

}  // namespace
