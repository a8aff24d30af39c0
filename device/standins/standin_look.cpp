#include "standin_look.h"

namespace standins {
namespace {

constexpr int kMarginAt96 = 4;
constexpr int kLineHeightAt96 = 16;

int Scaled(int pixels, int dpi) { return pixels * dpi / 96; }

}  // namespace

HFONT CreateLineFont(int dpi) {
  return CreateFont(-(kTextPoints * dpi / 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, kFontFace);
}

RECT LineRect(int index, int width, int dpi) {
  const int margin = Scaled(kMarginAt96, dpi);
  const int top = margin + index * Scaled(kLineHeightAt96, dpi);
  return {margin, top, width - margin, top + Scaled(kLineHeightAt96, dpi)};
}

}  // namespace standins
