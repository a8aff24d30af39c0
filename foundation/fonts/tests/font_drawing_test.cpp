/*
 * Draws short texts with Font into a small bitmap and reads the pixels back. Background, text and
 * shade have three distinct colours, so a pixel tells which drawing pass reached it last. Expected
 * results come from a plain font or from the system's own DrawText, not from stored pictures, so
 * the tests do not depend on exact glyph shapes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/fonts/font.h"
#include "foundation/images/section.h"
#include "screen_dpi.h"

namespace {

// Pixels are compared for exact equality, so a blended edge pixel counts as none of the three.
constexpr COLORREF kBackground = RGB(0, 0, 255);
constexpr COLORREF kText = RGB(255, 255, 255);
constexpr COLORREF kShade = RGB(255, 0, 0);

struct Canvas {
  Canvas() : section(MakeSection(120, 40)), context(section.bitmap.get()) {
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 120; ++x) {
        // Three bytes to a pixel, in the order blue, green, red: 255, 0, 0 here is the blue of
        // kBackground. At turns the order round again.
        BYTE* p = section.Row(y) + x * 3;
        p[0] = 255;
        p[1] = p[2] = 0;
      }
  }
  HDC dc() const { return context.get(); }
  COLORREF At(int x, int y) const {
    const BYTE* p = section.Row(y) + x * 3;
    return RGB(p[2], p[1], p[0]);
  }
  // The order of these two matters: the context is built from the section's bitmap, and on
  // destruction it goes before the bitmap does.
  Section section;
  foundation::BitmapContext context;
};

Font MakeFont(int style) {
  Font font;
  font.textColor = kText;
  font.shadowColor = kShade;
  // A negative size is taken as the height itself, so the glyphs do not change with the screen's
  // DPI.
  font.Create(u"Tahoma", -14, style, 0);
  return font;
}

TEST(FontDrawing, OutlineSurroundsTheTextDrawnOnePixelIn) {
  const Font outlined = MakeFont(kFontOutline);
  const Font plain = MakeFont(0);
  Canvas withOutline;
  RECT rect{10, 10, 100, 30};
  outlined.DrawText(withOutline.dc(), u"HI", rect, DT_LEFT | DT_TOP | DT_SINGLELINE, true);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 10);
  EXPECT_EQ(rect.right, 100);
  EXPECT_EQ(rect.bottom, 30);

  Canvas alone;
  // One pixel right and down of the first rectangle, because outlined text is drawn in the centre
  // of its outline: (10, 10) becomes (11, 11).
  RECT moved{11, 11, 101, 31};
  plain.DrawText(alone.dc(), u"HI", moved, DT_LEFT | DT_TOP | DT_SINGLELINE, true);
  int text = 0;
  int shade = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) {
      if (alone.At(x, y) == kText) {
        ++text;
        EXPECT_EQ(withOutline.At(x, y), kText) << x << "," << y;
        // The outline lies one pixel around each stroke.
        if (alone.At(x - 1, y) == kBackground) {
          EXPECT_EQ(withOutline.At(x - 1, y), kShade) << x << "," << y;
        }
      }
      if (withOutline.At(x, y) == kShade) ++shade;
    }
  // Without these counts, a drawing that left no text would pass, as the loop would have nothing
  // to compare.
  EXPECT_GT(text, 20);
  EXPECT_GT(shade, text);
}

TEST(FontDrawing, DropShadowLiesBelowRight) {
  const Font shadowed = MakeFont(kFontDropShadow);
  Canvas canvas;
  RECT rect{10, 10, 100, 30};
  shadowed.DrawText(canvas.dc(), u"I", rect, DT_LEFT | DT_TOP | DT_SINGLELINE, true);
  bool found = false;
  // The bounds stop one short of the bitmap, so that x + 1 and y + 1 stay inside it. The default
  // shadow offset is 1 in both directions.
  for (int y = 0; y < 39 && !found; ++y)
    for (int x = 0; x < 119 && !found; ++x)
      found = canvas.At(x, y) == kText && canvas.At(x + 1, y + 1) == kShade;
  EXPECT_TRUE(found);
}

// A rectangle reaching the ends of the coordinate range (a far-out item's) takes the shadow's and
// the outline's offsets without wrapping round: the text still shows at its left edge.
TEST(FontDrawing, ShadowAndOutlineOffsetsStopAtTheEndsOfTheRange) {
  constexpr LONG kFar = std::numeric_limits<LONG>::max();
  for (const int style : {kFontDropShadow, kFontOutline}) {
    SCOPED_TRACE(style);
    const Font font = MakeFont(style);
    Canvas canvas;
    // Adding 1 to the right and bottom edges would wrap them to the far negative end, and the text
    // would be clipped away. The left and top edges must come back as 10, although the outline
    // moves them on the way.
    RECT rect{10, 10, kFar, kFar};
    font.DrawText(canvas.dc(), u"I", rect, DT_LEFT | DT_TOP | DT_SINGLELINE, true);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 10);
    bool text = false;
    for (int y = 0; y < 40 && !text; ++y)
      for (int x = 0; x < 120 && !text; ++x) text = canvas.At(x, y) == kText;
    EXPECT_TRUE(text);
  }
}

TEST(FontDrawing, CalcRectAddsShadowAndItalicMargins) {
  // Fixes the scale so that the margins come out as whole known pixels: 1 for the shadow and 4 for
  // italic.
  const ScopedScreenDpi dpi(96);
  const Font plain = MakeFont(kFontItalic);
  const Font shadowed = MakeFont(kFontItalic | kFontDropShadow);
  Canvas canvas;
  RECT bare{0, 0, 0, 0};
  plain.DrawText(canvas.dc(), u"Wide text", bare, DT_CALCRECT | DT_SINGLELINE, true);
  RECT grown{0, 0, 0, 0};
  shadowed.DrawText(canvas.dc(), u"Wide text", grown, DT_CALCRECT | DT_SINGLELINE, true);
  // Both fonts are italic, so that margin cancels out and only the shadow's pixel remains.
  EXPECT_EQ(grown.right - bare.right, 1);
  EXPECT_EQ(grown.bottom - bare.bottom, 1);
  RECT system{0, 0, 0, 0};
  // The system's measurement with the same font is the base; what Font adds to it is the italic
  // margin, in width only.
  HGDIOBJ previous = SelectObject(canvas.dc(), plain.GetHandle());
  ::DrawText(canvas.dc(), u"Wide text", -1, &system, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(canvas.dc(), previous);
  EXPECT_EQ(bare.right - system.right, 4);
  EXPECT_EQ(bare.bottom, system.bottom);
  EXPECT_EQ(canvas.At(0, 0), kBackground);  // measuring draws nothing
}

TEST(FontDrawing, ContextSettingsAreRestored) {
  const Font outlined = MakeFont(kFontOutline);
  Canvas canvas;
  // Both settings differ from what the drawing uses, so one that was not put back would show.
  SetTextColor(canvas.dc(), RGB(1, 2, 3));
  SetBkMode(canvas.dc(), OPAQUE);
  HGDIOBJ before = GetCurrentObject(canvas.dc(), OBJ_FONT);
  RECT rect{0, 0, 50, 20};
  outlined.DrawText(canvas.dc(), u"x", rect, 0, true);
  EXPECT_EQ(GetTextColor(canvas.dc()), RGB(1, 2, 3));
  EXPECT_EQ(GetBkMode(canvas.dc()), OPAQUE);
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), before);
}

}  // namespace
