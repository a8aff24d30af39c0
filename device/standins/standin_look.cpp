/*
 * Computes the font and line positions of a window from its DPI and width. Sizes are kept in
 * pixels at 96 DPI and scaled with truncating integer division.
 */
#include "standin_look.h"

#include <algorithm>

namespace standins {
namespace {

constexpr int kMarginAt96 = 4;
constexpr int kLineHeightAt96 = 16;
constexpr int kFieldHeightAt96 = 20;

int Scaled(int pixels, int dpi) { return pixels * dpi / 96; }

}  // namespace

// The negative height asks for character height without internal leading: 9 points at 96 DPI gives
// -12.
HFONT CreateLineFont(int dpi) {
  return CreateFont(-(kTextPoints * dpi / 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, kFontFace);
}

RECT LineRect(int index, int width, int dpi) {
  const int margin = Scaled(kMarginAt96, dpi);
  const int top = margin + index * Scaled(kLineHeightAt96, dpi);
  return {margin, top, width - margin, top + Scaled(kLineHeightAt96, dpi)};
}

// Each line starts where the last ended: at 96 DPI a one-line text spans 4 to 20 and a field after
// it 20 to 40.
std::vector<RECT> LayOutLines(HDC dc, const std::vector<std::u16string>& lines, int width, int dpi, int field) {
  std::vector<RECT> rects;
  const RECT first = LineRect(0, width, dpi);
  int top = first.top;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    RECT rect{first.left, top, first.right, top};
    if (static_cast<int>(i) == field) {
      rect.bottom = top + Scaled(kFieldHeightAt96, dpi);
    } else {
      // DT_CALCRECT may narrow the rectangle, so a copy is measured and the line keeps its full
      // width.
      RECT measured = rect;
      DrawText(dc, lines[i].c_str(), static_cast<int>(lines[i].size()), &measured, kWrappedFormat | DT_CALCRECT);
      rect.bottom = top + std::max<int>(measured.bottom - measured.top, Scaled(kLineHeightAt96, dpi));
    }
    rects.push_back(rect);
    top = rect.bottom;
  }
  return rects;
}

}  // namespace standins
