// The look the foundation's dialogs share: their fonts (the Helvetica faces when the device has
// their files, else Tahoma) and the two-gradient title band with the dialog's title on it.
#pragma once

#include <string_view>

#include <windows.h>

#include "foundation/fonts/font.h"

namespace foundation::dialogs {

// The title font: "HelveticaNeue LT 35 Thin" 14, or "Tahoma" 12; ClearType, black.
void CreateTitleFont(Font& font);
// A row or field font of the "Helvetica Neue OTS" face at `size`, or "Tahoma" at `tahomaSize`;
// ClearType.
void CreateRowFont(Font& font, int size, int tahomaSize, int style = 0);

// Fills `update` with the static-background colour, then the band from the client top down to
// `bandBottom`: upper half 0xFEFBFE to 0xE7E3E7, lower half 0xDCD8DC to 0xC4BFC4; the title centred
// on one line over it.
void DrawTitleBand(HDC dc, const RECT& update, int width, int bandBottom, const Font& titleFont,
                   std::u16string_view title);
// Answers WM_PAINT of `dialog`: the title band across its client area, down to the top of `below`.
void PaintTitleBandAbove(HWND dialog, HWND below, const Font& titleFont, std::u16string_view title);

// Whether the two rectangles share at least one pixel.
constexpr bool RectsMeet(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A length of a 96 DPI screen on this one: (n × dpi + 48) ÷ 96.
int ScaleX(int n);
int ScaleY(int n);

}  // namespace foundation::dialogs
