#include "controls/common/control_look.h"

#include <algorithm>

namespace ce::controls {

int Scaled(int length96) {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return (length96 * (dpi > 0 ? dpi : 96) + 48) / 96;
}

HFONT ControlFont() { return static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

int TextLineHeight() {
  HDC screen = GetDC(nullptr);
  if (!screen) return Scaled(16);
  HGDIOBJ old = SelectObject(screen, ControlFont());
  TEXTMETRIC metrics{};
  const bool ok = GetTextMetrics(screen, &metrics) != FALSE;
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return ok && metrics.tmHeight > 0 ? metrics.tmHeight : Scaled(16);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void FrameRectIn(HDC dc, const RECT& rect, COLORREF colour) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  FillSolid(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, colour);
  FillSolid(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
  FillSolid(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
  FillSolid(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

void DrawArrow(HDC dc, const RECT& box, Arrow direction, COLORREF colour) {
  const int w = box.right - box.left;
  const int h = box.bottom - box.top;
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
