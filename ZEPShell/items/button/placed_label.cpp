/*
 * Draws a button's label in the area chosen for it, measuring the text first when it stands beside
 * the image.
 */
#include "items/button/placed_label.h"

#include "foundation/fonts/font.h"

void DrawPlacedLabel(HDC dc, const Font& font, const std::u16string& text, const RECT& item, ButtonPlacement place,
                     bool beside) {
  const UINT format = DT_WORDBREAK | DT_END_ELLIPSIS | place.alignment;
  if (beside) {
    RECT measured = place.label;
    // DT_CALCRECT only measures, into a copy, so the label keeps its full width for aligning.
    font.DrawText(dc, text.c_str(), measured, format | DT_CALCRECT, true);
    const int labelHeight = measured.bottom - measured.top;
    place.label.top = item.top + (item.bottom - item.top - labelHeight) / 2;
    place.label.bottom = place.label.top + labelHeight;
  }
  font.DrawText(dc, text.c_str(), place.label, format, true);
}
