/*
 * Checks Font against the real system: a font is created, its handle is read back through GDI, and
 * the result is compared with the fields the object keeps. Described returns the attributes GDI
 * holds for the handle, and CharacterHeight the height it really measures. Tests whose result
 * depends on screen density declare a ScopedScreenDpi ahead of the font, so the density is set
 * before Create runs and restored after the font is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "foundation/fonts/font.h"
#include "screen_dpi.h"

namespace {

LOGFONT Described(const Font& font) {
  LOGFONT description{};
  GetObject(font.GetHandle(), sizeof(description), &description);
  return description;
}

// The height of the characters themselves (cell height without the internal leading).
int CharacterHeight(const Font& font) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font.GetHandle());
  TEXTMETRIC metrics{};
  GetTextMetrics(screen, &metrics);
  // The previous object goes back before the release, since a font must not be deleted while it is
  // selected into a device context.
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight - metrics.tmInternalLeading;
}

TEST(Font, NewFontIsEmpty) {
  const Font font;
  EXPECT_EQ(font.GetHandle(), nullptr);
  EXPECT_EQ(font.size, 0);
  EXPECT_EQ(font.style, 0);
  EXPECT_EQ(font.textColor, 0u);
  EXPECT_EQ(font.shadowColor, 0u);
  EXPECT_EQ(font.clearType, 0);
  EXPECT_EQ(font.shadowDx, 1);
  EXPECT_EQ(font.shadowDy, 1);
  EXPECT_EQ(font.face[0], u'\0');
  SIZE size{};
  EXPECT_FALSE(font.GetTextExtent(u"W", size));
}

// One density and size with the lfHeight they should give. In a LOGFONT a negative height asks for
// a character height, a positive one for a cell height.
struct HeightCase {
  int dpi;
  int size;
  LONG height;
};

class FontHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(FontHeight, FollowsSizeAndScreenDensity) {
  const HeightCase c = GetParam();
  const ScopedScreenDpi dpi(c.dpi);
  Font font;
  ASSERT_TRUE(font.Create(u"Tahoma", c.size, 0, 0));
  EXPECT_EQ(Described(font).lfHeight, c.height);
  // A height of 0 lets GDI choose a default, so there is no number to measure against.
  if (c.height < 0) {
    EXPECT_EQ(CharacterHeight(font), -c.height);
  }
  EXPECT_EQ(font.size, c.size);
}

// A size of 8 at 96 dpi is 8 * 96 / 72 = 10.67, so 11. At 192 dpi the expected 22 is twice that
// 11, not 21.33 rounded to the nearest, and 9 gives 12 and then 24. A negative size is already a
// character height and stays -12 at either density, while 0 stays 0.
INSTANTIATE_TEST_SUITE_P(Sizes, FontHeight,
                         ::testing::Values(HeightCase{96, 8, -11}, HeightCase{192, 8, -22},
                                           HeightCase{96, -12, -12}, HeightCase{192, -12, -12},
                                           HeightCase{192, 0, 0}, HeightCase{192, 9, -24}));

TEST(Font, StyleBitsAndClearTypeReachTheSystemFont) {
  Font font;
  ASSERT_TRUE(font.Create(u"Tahoma", 8, kFontBold | kFontItalic | kFontUnderline | kFontStrikeOut, 1));
  const LOGFONT d = Described(font);
  EXPECT_EQ(d.lfWeight, FW_BOLD);
  EXPECT_EQ(d.lfItalic, 1);
  EXPECT_EQ(d.lfUnderline, 1);
  EXPECT_EQ(d.lfStrikeOut, 1);
  EXPECT_EQ(d.lfQuality, CLEARTYPE_QUALITY);
  EXPECT_EQ(d.lfCharSet, DEFAULT_CHARSET);
  // Recreate replaces the whole style, so 0 drops the bold weight, but it keeps the ClearType
  // setting.
  font.Recreate(0);
  EXPECT_EQ(Described(font).lfWeight, FW_NORMAL);
  EXPECT_EQ(font.style, 0);
  EXPECT_EQ(font.clearType, 1);
}

TEST(Font, UnknownFaceFallsBackToTahomaAndKeepsItsName) {
  Font font;
  ASSERT_TRUE(font.Create(u"No Such Face", 8, 0, 0));
  EXPECT_EQ(std::u16string(Described(font).lfFaceName), u"Tahoma");
  EXPECT_EQ(std::u16string(font.face), u"No Such Face");
}

// LOGFONT has room for 32 units of face name including the terminator, which leaves 31 characters.
// GetFaceName counts its capacity the same way: room for 4 gives 3 characters and a terminator,
// and the returned length leaves the terminator out.
TEST(Font, LongFaceIsCutTo31Characters) {
  const std::u16string forty(40, u'x');
  Font font;
  ASSERT_TRUE(font.Create(forty.c_str(), 8, 0, 0));
  EXPECT_EQ(std::u16string(font.face), forty.substr(0, 31));
  WCHAR buffer[50];
  EXPECT_EQ(font.GetFaceName(buffer, 50), 31);
  EXPECT_EQ(std::u16string(buffer), forty.substr(0, 31));
  EXPECT_EQ(font.GetFaceName(buffer, 4), 3);
  EXPECT_EQ(std::u16string(buffer), u"xxx");
}

// With no handle there is nothing to rebuild, so even the requested style is not stored.
TEST(Font, RecreateWithoutHandleDoesNothing) {
  Font font;
  font.Recreate(kFontBold);
  EXPECT_EQ(font.GetHandle(), nullptr);
  EXPECT_EQ(font.style, 0);
}

TEST(Font, CopyMakesItsOwnHandle) {
  Font font;
  font.textColor = RGB(1, 2, 3);
  font.shadowColor = RGB(4, 5, 6);
  font.shadowDx = 2;
  ASSERT_TRUE(font.Create(u"Tahoma", 7, kFontDropShadow, 1));
  const Font copy(font);
  EXPECT_NE(copy.GetHandle(), nullptr);
  EXPECT_NE(copy.GetHandle(), font.GetHandle());
  EXPECT_EQ(copy.textColor, font.textColor);
  EXPECT_EQ(copy.shadowColor, font.shadowColor);
  EXPECT_EQ(copy.shadowDx, 2);
  EXPECT_EQ(copy.size, 7);
  EXPECT_EQ(copy.style, kFontDropShadow);
  EXPECT_EQ(copy.clearType, 1);
  Font assigned;
  assigned = font;
  EXPECT_EQ(std::u16string(assigned.face), u"Tahoma");
  // Assigning a font to itself must leave the handle alone, because freeing the old one first
  // would destroy the source too.
  const HFONT before = assigned.GetHandle();
  Font& self = assigned;
  assigned = self;
  EXPECT_EQ(assigned.GetHandle(), before);
}

TEST(Font, TextExtentAddsMarginsAt96Dpi) {
  const ScopedScreenDpi dpi(96);
  Font plain;
  ASSERT_TRUE(plain.Create(u"Tahoma", 8, 0, 0));
  Font shadowed;
  ASSERT_TRUE(shadowed.Create(u"Tahoma", 8, kFontDropShadow, 0));
  Font outlined;
  ASSERT_TRUE(outlined.Create(u"Tahoma", 8, kFontOutline | kFontDropShadow, 0));
  // Measuring the same handle directly gives the base extent, so the differences below are the
  // margins alone: 4 units of width for plain text, and 1 more in each direction for the shadow.
  SIZE bare{};
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, plain.GetHandle());
  GetTextExtentPoint32(screen, u"Hello", 5, &bare);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);

  SIZE size{};
  ASSERT_TRUE(plain.GetTextExtent(u"Hello", size));
  EXPECT_EQ(size.cx, bare.cx + 4);
  EXPECT_EQ(size.cy, bare.cy);
  ASSERT_TRUE(shadowed.GetTextExtent(u"Hello", size));
  EXPECT_EQ(size.cx, bare.cx + 5);
  EXPECT_EQ(size.cy, bare.cy + 1);
  ASSERT_TRUE(outlined.GetTextExtent(u"Hello", size));  // the shadow bit wins over the outline
  EXPECT_EQ(size.cx, bare.cx + 5);
}

}  // namespace
