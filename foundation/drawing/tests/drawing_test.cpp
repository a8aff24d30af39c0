/*
 * Draws lines and gradients on an in-memory canvas and checks single pixels. Line colours are
 * compared exactly, while blended colours go through Near, since interpolation and the 16-bit
 * bitmap behind the gradients shift channels a little. Pixels expected to stay unpainted are
 * compared with black, so the tests count on a canvas that starts out black.
 */
#include <gtest/gtest.h>

#include "foundation/drawing/gradients.h"
#include "foundation/drawing/lines.h"
#include "foundation/images/section.h"

namespace {

// A 24-bit canvas read back in exact colours.
struct Canvas {
  Canvas(int width, int height) : section(MakeSection(width, height)), context(section.bitmap.get()) {}
  HDC dc() const { return context.get(); }
  COLORREF At(int x, int y) const {
    const BYTE* p = section.Row(y) + x * 3;
    return RGB(p[2], p[1], p[0]);
  }
  // The section is declared before the context because members are built in this order and
  // destroyed in reverse: the bitmap exists before the context takes it and outlives it.
  Section section;
  foundation::BitmapContext context;
};

bool Near(COLORREF a, COLORREF b, int tolerance = 8) {
  // Two one-sided tests together bound the difference in both directions.
  auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

TEST(Lines, EndPointIsNotPainted) {
  Canvas canvas(16, 16);
  DrawHorizontalLine(canvas.dc(), 0, 5, 10, RGB(255, 0, 0));
  for (int x = 0; x < 10; ++x) EXPECT_EQ(canvas.At(x, 5), RGB(255, 0, 0)) << x;
  EXPECT_EQ(canvas.At(10, 5), RGB(0, 0, 0));
  DrawVerticalLine(canvas.dc(), 12, 2, 3, RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(12, 2), RGB(0, 255, 0));
  // Starting at 2 with length 3, the line covers rows 2, 3 and 4; row 5 is its end point.
  EXPECT_EQ(canvas.At(12, 4), RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(12, 5), RGB(0, 0, 0));
  DrawLineSegment(canvas.dc(), 1, 8, 4, 11, RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(2, 9), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(4, 11), RGB(0, 0, 0));
}

TEST(Lines, CallersPenStaysSelected) {
  Canvas canvas(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HGDIOBJ previous = SelectObject(canvas.dc(), pen);
  DrawHorizontalLine(canvas.dc(), 0, 0, 2, RGB(255, 0, 0));
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), pen);
  // The pen has to leave the context before it is deleted, as a selected object must not be.
  SelectObject(canvas.dc(), previous);
  DeleteObject(pen);
}

TEST(Gradients, RunFromFirstToSecondColour) {
  Canvas canvas(64, 64);
  DrawGradient(canvas.dc(), RECT{0, 0, 64, 64}, RGB(0, 0, 0), RGB(255, 255, 255), true);
  EXPECT_TRUE(Near(canvas.At(10, 0), RGB(0, 0, 0)));
  EXPECT_TRUE(Near(canvas.At(10, 63), RGB(255, 255, 255)));
  // Row 32 of 64 is half way, where 255 * 32 / 64 is about 128; the wider tolerance allows for
  // rounding.
  EXPECT_TRUE(Near(canvas.At(10, 32), RGB(128, 128, 128), 12));
  DrawGradient(canvas.dc(), RECT{0, 0, 64, 64}, RGB(255, 0, 0), RGB(0, 0, 255), false);
  EXPECT_TRUE(Near(canvas.At(0, 40), RGB(255, 0, 0)));
  EXPECT_TRUE(Near(canvas.At(63, 40), RGB(0, 0, 255)));
}

TEST(Gradients, MirroredMeetsAtTheSplit) {
  Canvas canvas(100, 10);
  DrawMirroredGradient(canvas.dc(), RECT{0, 0, 100, 10}, RGB(0, 0, 0), RGB(255, 255, 255), -1, false);
  EXPECT_TRUE(Near(canvas.At(0, 5), RGB(0, 0, 0)));
  // For a width of 100 the split of -1 becomes 50, the first column of the second half, which
  // starts with the inner colour.
  EXPECT_TRUE(Near(canvas.At(50, 5), RGB(255, 255, 255)));
  EXPECT_TRUE(Near(canvas.At(99, 5), RGB(0, 0, 0)));
  DrawMirroredGradient(canvas.dc(), RECT{0, 0, 100, 10}, RGB(0, 0, 0), RGB(255, 255, 255), 20, false);
  EXPECT_TRUE(Near(canvas.At(20, 5), RGB(255, 255, 255)));
  // Column 60 lies half way between the split at 20 and the right edge at 100.
  EXPECT_TRUE(Near(canvas.At(60, 5), RGB(128, 128, 128), 12));
}

TEST(Gradients, BevelFrameGlossesTheUpperHalf) {
  Canvas canvas(40, 40);
  DrawBevelFrame(canvas.dc(), RECT{0, 0, 40, 40}, RGB(0, 0, 0), RGB(0, 0, 0), -1, RGB(255, 255, 255),
                 RGB(0, 0, 0));
  // White at the red part of the gloss: nearly opaque at the top, fading to nothing at the middle.
  EXPECT_TRUE(Near(canvas.At(20, 0), RGB(254, 254, 254)));
  // The gloss is 20 rows high, so its last row still has about 255 / 20 = 13 of white, within the
  // tolerance of 16.
  EXPECT_TRUE(Near(canvas.At(20, 19), RGB(0, 0, 0), 16));
  EXPECT_EQ(canvas.At(20, 30), RGB(0, 0, 0));
}

}  // namespace
