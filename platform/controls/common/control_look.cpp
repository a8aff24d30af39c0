/*
 * Measures a font's line height on the screen and draws button arrows as stacks of one pixel wide
 * strips.
 */
#include "controls/common/control_look.h"

#include <algorithm>

namespace ce::controls {

// Falls back to a scaled 16 when there is no screen DC or the font gives no height, so callers get
// a usable size.
int TextLineHeight(HFONT font) {
  HDC screen = GetDC(nullptr);
  if (!screen) return Scale(16);
  HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRIC metrics{};
  const bool ok = GetTextMetrics(screen, &metrics) != FALSE;
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return ok && metrics.tmHeight > 0 ? metrics.tmHeight : Scale(16);
}

void DrawArrow(HDC dc, const RECT& box, Arrow direction, COLORREF colour) {
  const int w = box.right - box.left;
  const int h = box.bottom - box.top;
  // A box of 17 by 20 gives 4 steps, so a down arrow has rows 8, 6, 4 and 2 pixels wide. The least
  // is 1, so a tiny box still shows a mark.
  const int half = std::max(1, std::min(w, h) / 4);
  const int cx = box.left + w / 2;
  const int cy = box.top + h / 2;
  // One line per step of the triangle keeps it crisp at any size.
  for (int i = 0; i < half; ++i) {
    RECT line{};
    switch (direction) {
      case Arrow::kDown: line = RECT{cx - half + i, cy - half / 2 + i, cx + half - i, cy - half / 2 + i + 1}; break;
      case Arrow::kUp: line = RECT{cx - half + i, cy + half / 2 - i, cx + half - i, cy + half / 2 - i + 1}; break;
      case Arrow::kRight: line = RECT{cx - half / 2 + i, cy - half + i, cx - half / 2 + i + 1, cy + half - i}; break;
      case Arrow::kLeft: line = RECT{cx + half / 2 - i, cy - half + i, cx + half / 2 - i + 1, cy + half - i}; break;
    }
    FillSolid(dc, line, colour);
  }
}

}  // namespace ce::controls
