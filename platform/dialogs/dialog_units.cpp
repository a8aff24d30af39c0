/*
 * Measures a font for its base units and scales dialog-unit rectangles to pixels with them, edge
 * by edge, so neighbours that share an edge in units still share it in pixels.
 */
#include "dialogs/dialog_units.h"

namespace ce::dialogs {
namespace {

// The average width is measured over the 52 letters, rounded.
constexpr char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kLetterCount = 52;

// Rounds to the nearest, halves away from zero: 5 units at cx 6 give (30 + 2) / 4 = 8.
LONG Scale(LONG value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<LONG>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

BaseUnits UnitsOfFont(HFONT font) {
  BaseUnits base;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return {4, 8};
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  TEXTMETRIC metrics{};
  if (GetTextExtentPoint32(dc, kLetters, kLetterCount, &size) && GetTextMetrics(dc, &metrics)) {
    // 338 pixels for the letters give 338 / 26 = 13, then 14 / 2 = 7.
    base.cx = (size.cx / 26 + 1) / 2;
    base.cy = metrics.tmHeight;
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  if (base.cx <= 0 || base.cy <= 0) return {4, 8};
  return base;
}

RECT UnitsToPixels(const BaseUnits& base, const RECT& units) {
  return {Scale(units.left, base.cx, 4), Scale(units.top, base.cy, 8), Scale(units.right, base.cx, 4),
          Scale(units.bottom, base.cy, 8)};
}

}  // namespace ce::dialogs
