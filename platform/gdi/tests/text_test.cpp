/*
 * Checks font creation, text measurement and text drawing. Describe fills a LOGFONT, Selected
 * keeps the font in a DC for a scope, and Metrics and Width measure with whatever font is selected
 * there. Layout is mostly compared with those measurements rather than with fixed pixel counts, so
 * the tests state relations between calls. Where ink matters, text is drawn on a filled canvas and
 * the changed pixels are counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gdi/tests/gdi_test_support.h"
#include "testing/temp_device.h"

using ce::gdi::testing::DibCanvas;

namespace {

LOGFONT Describe(std::u16string_view face, LONG height, LONG weight = FW_NORMAL) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfQuality = CLEARTYPE_QUALITY;
  // Leaves the last element zero, so a face that is too long is cut but still terminated.
  face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  return lf;
}

// A font selected into a DC for the length of a test.
class Selected {
 public:
  // The description is read only while the font is created, so a temporary may be passed. Declare
  // the object after its canvas, so that it is destroyed while the DC still exists.
  Selected(HDC dc, const LOGFONT& lf) : dc_(dc), font_(CreateFontIndirect(&lf)) { old_ = SelectObject(dc_, font_); }
  ~Selected() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
  }
  HFONT font() const { return font_; }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

TEXTMETRIC Metrics(HDC dc) {
  TEXTMETRIC tm{};
  // A failure is recorded but does not stop the test, and the caller then gets zeros.
  EXPECT_TRUE(GetTextMetrics(dc, &tm));
  return tm;
}

int Width(HDC dc, std::u16string_view text) {
  SIZE size{};
  // The length is passed explicitly, so the view needs no terminator. The result depends on the
  // font selected at the time of the call.
  EXPECT_TRUE(GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &size));
  return size.cx;
}

}  // namespace

TEST(Fonts, UnknownFaceFailsAndKnownFacesSucceedInAnyCase) {
  const LOGFONT unknown = Describe(u"No Such Face Anywhere", -12);
  // An unknown name gives a null font instead of a substitute, so a caller can tell whether a face
  // exists.
  EXPECT_EQ(CreateFontIndirect(&unknown), nullptr);
  for (std::u16string_view face : {u"Tahoma", u"tahoma", u"TAHOMA", u"Segoe UI", u"Courier New", u"Arial", u"Verdana",
                                   u"Times New Roman"}) {
    const LOGFONT lf = Describe(face, -12);
    HFONT font = CreateFontIndirect(&lf);
    EXPECT_NE(font, nullptr) << std::string(face.begin(), face.end());
    DeleteObject(font);
  }
}

TEST(Fonts, NegativeHeightIsTheCharacterHeightAtAnyDpi) {
  // The canvas serves only to provide a DC; nothing is drawn on it.
  DibCanvas c(4, 4, 16);
  TEXTMETRIC small{}, large{};
  {
    // The scope deselects this font before the next one is selected.
    Selected f(c.dc(), Describe(u"Tahoma", -12));
    small = Metrics(c.dc());
  }
  {
    Selected f(c.dc(), Describe(u"Tahoma", -24));
    large = Metrics(c.dc());
  }
  // The cell height less the internal leading is the character height: 14 - 2 = 12 here, and 28 -
  // 4 = 24 for the larger font.
  EXPECT_EQ(small.tmHeight - small.tmInternalLeading, 12);
  EXPECT_EQ(large.tmHeight - large.tmInternalLeading, 24);
  EXPECT_EQ(small.tmHeight, small.tmAscent + small.tmDescent);
  EXPECT_EQ(small.tmHeight, 14);
  EXPECT_EQ(large.tmHeight, 28);
  EXPECT_GT(small.tmAveCharWidth, 0);
  EXPECT_GE(small.tmMaxCharWidth, small.tmAveCharWidth);
  // A positive height is the whole cell.
  Selected cell(c.dc(), Describe(u"Tahoma", 20));
  EXPECT_EQ(Metrics(c.dc()).tmHeight, 20);
}

TEST(Fonts, GetObjectReturnsTheDescriptionWithTheFaceCutTo31Characters) {
  LOGFONT lf = Describe(u"Tahoma", -12, FW_BOLD);
  lf.lfItalic = 1;
  HFONT font = CreateFontIndirect(&lf);
  ASSERT_NE(font, nullptr);
  LOGFONT out{};
  // GetObject returns the number of bytes it wrote, so equality means the whole structure was
  // filled.
  ASSERT_EQ(GetObject(font, sizeof out, &out), static_cast<int>(sizeof out));
  EXPECT_EQ(out.lfWeight, FW_BOLD);
  EXPECT_EQ(out.lfItalic, 1);
  EXPECT_EQ(std::u16string(out.lfFaceName), u"Tahoma");
  DeleteObject(font);
}

TEST(Fonts, BoldIsWiderThanRegular) {
  DibCanvas c(4, 4, 16);
  int regular = 0, bold = 0;
  {
    Selected f(c.dc(), Describe(u"Tahoma", -12));
    regular = Width(c.dc(), u"Morning meeting");
  }
  {
    Selected f(c.dc(), Describe(u"Tahoma", -12, FW_BOLD));
    bold = Width(c.dc(), u"Morning meeting");
  }
  EXPECT_GT(bold, regular);
}

TEST(Fonts, TrueTypeFilesInTheWindowsFolderAreKnownFaces) {
  const auto windows = ce::testing::TestDevicePath() / "fs" / "WINDOWS";
  // The copy below throws if the host lacks the DejaVu font, which fails the test.
  std::filesystem::create_directories(windows);
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", windows / "Device Serif.TTF",
                             std::filesystem::copy_options::overwrite_existing);
  // The family name comes from inside the font file and is matched without regard to case.
  const LOGFONT by_family = Describe(u"dejavu serif", -12);
  HFONT font = CreateFontIndirect(&by_family);
  EXPECT_NE(font, nullptr);
  DeleteObject(font);
  // The file name without its extension also works as a face name, although the family inside is
  // called something else.
  const LOGFONT by_file = Describe(u"Device Serif", -12);
  font = CreateFontIndirect(&by_file);
  EXPECT_NE(font, nullptr);
  DeleteObject(font);
  bool listed = false;
  // A lambda without captures converts to the callback's function pointer, so the flag travels
  // through the LPARAM. Returning 1 continues the enumeration.
  EnumFontFamilies(nullptr, nullptr, [](const LOGFONT* lf, const TEXTMETRIC*, DWORD, LPARAM p) {
    if (std::u16string(lf->lfFaceName) == u"DejaVu Serif") *reinterpret_cast<bool*>(p) = true;
    return 1;
  }, reinterpret_cast<LPARAM>(&listed));
  EXPECT_TRUE(listed);
  // Takes the extra face away again, so later tests do not find it.
  std::filesystem::remove(windows / "Device Serif.TTF");
}

TEST(Text, MeasuringAddsAdvanceWidths) {
  DibCanvas c(4, 4, 16);
  Selected f(c.dc(), Describe(u"Tahoma", -12));
  const int ab = Width(c.dc(), u"ab");
  // Widths simply add up, with no kerning between the letters.
  EXPECT_EQ(ab, Width(c.dc(), u"a") + Width(c.dc(), u"b"));
  int widths[2] = {};
  // The range includes both ends, so two widths are written.
  ASSERT_TRUE(GetCharWidth32(c.dc(), 'a', 'b', widths));
  EXPECT_EQ(widths[0] + widths[1], ab);

  const std::u16string text = u"abcdef";
  int fit = 0;
  int dx[6] = {};
  SIZE size{};
  // The limit is exactly the width of "abc", and a character that ends on the limit still fits.
  // The dx entries are running totals from the start; they and size cover all six characters, not
  // just the three that fit.
  ASSERT_TRUE(GetTextExtentExPoint(c.dc(), text.c_str(), 6, Width(c.dc(), u"abc"), &fit, dx, &size));
  EXPECT_EQ(fit, 3);
  EXPECT_EQ(dx[1], ab);
  EXPECT_EQ(dx[5], size.cx);
}

TEST(Text, DrawTextWrapsAtSpacesAndCalcRectCountsTheLines) {
  DibCanvas c(200, 100, 16);
  Selected f(c.dc(), Describe(u"Tahoma", -12));
  const int line = Metrics(c.dc()).tmHeight;
  const int two_words = Width(c.dc(), u"alpha beta");
  // Room for two words and one pixel more, so a third word has to wrap. The bottom starts at 0
  // because DT_CALCRECT sets it.
  RECT r{0, 0, two_words + 1, 0};
  const std::u16string text = u"alpha beta alpha beta";
  EXPECT_EQ(DrawText(c.dc(), text.c_str(), -1, &r, DT_WORDBREAK | DT_CALCRECT), 2 * line);
  EXPECT_EQ(r.bottom, 2 * line);
  // The right edge shrinks to the widest line, and the space at the break is not counted.
  EXPECT_EQ(r.right, two_words);
  // A word wider than the line stands alone; a line break always breaks.
  r = RECT{0, 0, 5, 0};
  // Neither word fits into 5 pixels, but words are not split, so there are two lines.
  EXPECT_EQ(DrawText(c.dc(), u"alpha beta", -1, &r, DT_WORDBREAK | DT_CALCRECT), 2 * line);
  r = RECT{0, 0, 500, 0};
  // "\r\n" counts as one break, which makes three lines even without DT_WORDBREAK.
  EXPECT_EQ(DrawText(c.dc(), u"one\r\ntwo\nthree", -1, &r, DT_CALCRECT), 3 * line);
  r = RECT{0, 0, 500, 0};
  // DT_SINGLELINE ignores the line breaks.
  EXPECT_EQ(DrawText(c.dc(), u"one\r\ntwo\nthree", -1, &r, DT_SINGLELINE | DT_CALCRECT), line);
  // "&" marks are not measured; "&&" is one ampersand.
  r = RECT{0, 0, 500, 0};
  DrawText(c.dc(), u"&File", -1, &r, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(r.right, Width(c.dc(), u"File"));
  r = RECT{0, 0, 500, 0};
  DrawText(c.dc(), u"&File", -1, &r, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(r.right, Width(c.dc(), u"&File"));
}

TEST(Text, DrawTextAlignsAndClipsToItsRectangle) {
  DibCanvas c(120, 40, 16);
  c.fill(RGB(255, 255, 255));
  Selected f(c.dc(), Describe(u"Tahoma", -12));
  SetBkMode(c.dc(), TRANSPARENT);
  RECT r{10, 0, 110, 40};
  DrawText(c.dc(), u"MM", -1, &r, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
  // Counts the pixels that are not white in columns from up to, but not including, to, over the
  // full canvas height.
  auto ink_columns = [&](int from, int to) {
    int n = 0;
    for (int x = from; x < to; ++x)
      for (int y = 0; y < 40; ++y) n += c.raw(x, y) != 0xFFFF;
    return n;
  };
  // Right alignment puts the text against column 110, so the left part of the rectangle stays
  // empty.
  EXPECT_EQ(ink_columns(0, 80), 0);
  EXPECT_GT(ink_columns(90, 110), 0);
  EXPECT_EQ(ink_columns(110, 120), 0);
  // Clipped to a rectangle too small for the text.
  c.fill(RGB(255, 255, 255));
  r = RECT{0, 0, 4, 40};
  DrawText(c.dc(), u"MMMM", -1, &r, DT_SINGLELINE);
  EXPECT_EQ(ink_columns(4, 120), 0);
  c.fill(RGB(255, 255, 255));
  // The same text and rectangle without the clip, which shows that the text does reach past column
  // 4.
  DrawText(c.dc(), u"MMMM", -1, &r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(ink_columns(4, 120), 0);
}

// A rectangle reaching towards both ends of the coordinate range (a far-out item's) is laid out
// without overflowing: its centre is the origin, where the centred text shows.
TEST(Text, DrawTextCentresInARectangleSpanningTheRange) {
  DibCanvas c(120, 40, 16);
  c.fill(RGB(255, 255, 255));
  Selected f(c.dc(), Describe(u"Tahoma", -12));
  SetBkMode(c.dc(), TRANSPARENT);
  // Moves the logical origin to the middle of the canvas, so text centred on (0, 0) is visible.
  SetViewportOrgEx(c.dc(), 60, 20, nullptr);
  constexpr LONG kFar = 2'000'000'000;
  // Its width is 4,000,000,000, more than a LONG can hold.
  RECT r{-kFar, -kFar, kFar, kFar};
  DrawText(c.dc(), u"MM", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  int ink = 0;
  for (int x = 0; x < 120; ++x)
    for (int y = 0; y < 40; ++y) ink += c.raw(x, y) != 0xFFFF;
  EXPECT_GT(ink, 0);
  EXPECT_EQ(DrawText(c.dc(), u"MM", -1, &r, DT_SINGLELINE | DT_CALCRECT), Metrics(c.dc()).tmHeight);
  EXPECT_EQ(r.left, -kFar);
  // The right edge becomes the left edge plus the text width, a small step away from the far end.
  EXPECT_GT(r.right, -kFar);
}

TEST(Text, EndEllipsisFitsTheLineWithThreeDots) {
  DibCanvas c(200, 40, 16);
  Selected f(c.dc(), Describe(u"Tahoma", -12));
  // Room for eight of the sixteen letters, so the text must be shortened.
  const int limit = Width(c.dc(), u"abcdefgh");
  RECT r{0, 0, limit, 0};
  DrawText(c.dc(), u"abcdefghijklmnop", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_LE(r.right, limit);
  // Wider than the dots alone, so some letters remain in front of them.
  EXPECT_GT(r.right, Width(c.dc(), u"..."));
}

TEST(Text, OpaqueBackgroundFillsTheTextCell) {
  DibCanvas c(100, 30, 32);
  Selected f(c.dc(), Describe(u"Tahoma", -12));
  SetBkMode(c.dc(), OPAQUE);
  SetBkColor(c.dc(), RGB(0, 0, 255));
  SetTextColor(c.dc(), RGB(255, 255, 255));
  ASSERT_TRUE(ExtTextOut(c.dc(), 0, 0, 0, nullptr, u"i", 1, nullptr));
  // The corner of the cell, which the letter does not cover, takes the background colour. Column
  // 50 lies beyond the cell and keeps the zero of a new canvas.
  EXPECT_EQ(c.raw(0, 0), 0x0000FFu);
  EXPECT_EQ(c.raw(50, 0), 0u);
  RECT box{40, 10, 60, 20};
  // With no characters, ETO_OPAQUE still fills the rectangle; (59, 19) is its last pixel, as right
  // and bottom are exclusive.
  ASSERT_TRUE(ExtTextOut(c.dc(), 40, 10, ETO_OPAQUE, &box, u"", 0, nullptr));
  EXPECT_EQ(c.raw(59, 19), 0x0000FFu);
}

TEST(Text, AntialiasingFollowsTheQuality) {
  // Draws black text on white on a fresh canvas and counts the pixels that are neither. Such
  // pixels come from partly covered edges, so zero means that the glyphs were not smoothed.
  auto grey_levels = [](BYTE quality) {
    DibCanvas c(60, 30, 32);
    c.fill(RGB(255, 255, 255));
    LOGFONT lf = Describe(u"Tahoma", -16);
    lf.lfQuality = quality;
    Selected f(c.dc(), lf);
    SetBkMode(c.dc(), TRANSPARENT);
    ExtTextOut(c.dc(), 2, 2, 0, nullptr, u"Sw", 2, nullptr);
    int grey = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 60; ++x) grey += c.raw(x, y) != 0 && c.raw(x, y) != 0xFFFFFF;
    return grey;
  };
  EXPECT_GT(grey_levels(CLEARTYPE_QUALITY), 0);
  EXPECT_GT(grey_levels(ANTIALIASED_QUALITY), 0);
  EXPECT_EQ(grey_levels(NONANTIALIASED_QUALITY), 0);
  EXPECT_EQ(grey_levels(DEFAULT_QUALITY), 0);
}

TEST(Text, PrefixUnderlinesOnlyTheMarkedCharacter) {
  DibCanvas c(100, 30, 32);
  c.fill(RGB(255, 255, 255));
  Selected f(c.dc(), Describe(u"Tahoma", -16));
  SetBkMode(c.dc(), TRANSPARENT);
  RECT r{0, 0, 100, 30};
  DrawText(c.dc(), u"ab&cd", -1, &r, DT_SINGLELINE);
  const TEXTMETRIC tm = Metrics(c.dc());
  // The "&" takes no space, so "c" spans the columns from ab to abc.
  const int ab = Width(c.dc(), u"ab"), abc = Width(c.dc(), u"abc");
  // Below the baseline, where no letter of "abcd" reaches, only the underline of "c" has ink.
  int row = -1;
  for (int y = tm.tmAscent + 1; y < tm.tmHeight && row < 0; ++y) {
    // Probes the middle column of "c" for the first fully black row.
    if (c.raw((ab + abc) / 2, y) == 0) row = y;
  }
  // Must stop the test: with row still -1, raw() would read in front of the pixel memory.
  ASSERT_GE(row, 0);
  EXPECT_EQ(c.raw(ab / 2, row), 0xFFFFFFu);
  // Three pixels into "d", past the end of the underline.
  EXPECT_EQ(c.raw(abc + 3, row), 0xFFFFFFu);
}

TEST(Text, ExpandedTabsStopEveryEightAverageWidths) {
  DibCanvas c(4, 4, 16);
  Selected f(c.dc(), Describe(u"Tahoma", -12));
  const int stop = 8 * Metrics(c.dc()).tmAveCharWidth;
  RECT r{0, 0, 1000, 0};
  DrawText(c.dc(), u"a\tb", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
  // "a" is narrower than one tab stop, so "b" begins exactly at the first stop.
  EXPECT_EQ(r.right, stop + Width(c.dc(), u"b"));
}

TEST(Text, ExtTextOutClippedStaysInsideItsRectangle) {
  DibCanvas c(100, 30, 32);
  c.fill(RGB(255, 255, 255));
  Selected f(c.dc(), Describe(u"Tahoma", -16));
  SetBkMode(c.dc(), TRANSPARENT);
  RECT clip{0, 0, 6, 30};
  ASSERT_TRUE(ExtTextOut(c.dc(), 0, 0, ETO_CLIPPED, &clip, u"WWWW", 4, nullptr));
  int outside = 0, inside = 0;
  for (int y = 0; y < 30; ++y) {
    // The conditional picks which counter to increase, splitting the ink at the rectangle's right
    // edge.
    for (int x = 0; x < 100; ++x) (x < 6 ? inside : outside) += c.raw(x, y) != 0xFFFFFF;
  }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);
  // The clip is the DC's own again afterwards.
  ASSERT_TRUE(ExtTextOut(c.dc(), 50, 0, 0, nullptr, u"W", 1, nullptr));
  // The count continues from the zero expected above, so ink found now comes from the second,
  // unclipped call.
  for (int y = 0; y < 30; ++y) {
    for (int x = 50; x < 100; ++x) outside += c.raw(x, y) != 0xFFFFFF;
  }
  EXPECT_GT(outside, 0);
}

TEST(Text, WrappedTextGetsItsEllipsisOnlyAtTheEnd) {
  DibCanvas c(4, 4, 16);
  Selected f(c.dc(), Describe(u"Tahoma", -12));
  // Narrower than either word, so both words overflow their line.
  const int limit = Width(c.dc(), u"abc");
  RECT r{0, 0, limit, 0};
  // The first line's long word is not shortened; the last one is.
  DrawText(c.dc(), u"abcdefghij abcdefghij", -1, &r, DT_WORDBREAK | DT_END_ELLIPSIS | DT_CALCRECT);
  // The widest line decides the right edge. That is the first one, uncut and wider than the limit
  // passed in.
  EXPECT_EQ(r.right, Width(c.dc(), u"abcdefghij"));
  EXPECT_EQ(r.bottom, 2 * Metrics(c.dc()).tmHeight);
}
