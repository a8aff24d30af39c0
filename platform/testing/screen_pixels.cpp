/*
 * Reads single pixels through the screen's device context and compares colours channel by channel.
 */
#include "testing/screen_pixels.h"

#include "testing/input_injection.h"

namespace ce::testing {

COLORREF ScreenPixel(POINT screen) {
  HDC dc = GetDC(nullptr);
  const COLORREF colour = GetPixel(dc, screen.x, screen.y);
  ReleaseDC(nullptr, dc);
  return colour;
}

COLORREF PaintedPixel(POINT screen) {
  Pump();
  return ScreenPixel(screen);
}

bool SameColour(COLORREF a, COLORREF b) {
  // Differences up to 8 pass: 248 matches 255, while 240 is 15 away and fails.
  const auto near = [](int x, int y) { return x - y <= 8 && y - x <= 8; };
  return near(GetRValue(a), GetRValue(b)) && near(GetGValue(a), GetGValue(b)) && near(GetBValue(a), GetBValue(b));
}

}  // namespace ce::testing
