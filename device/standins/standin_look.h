// How a stand-in window shows its lines: top down, black on white, in a font of fixed size at the
// screen's DPI, each wrapped to the window's width. The tests draw the same lines to find them on
// the screen.
#pragma once

#include <string>
#include <vector>

#include "windows.h"

namespace standins {

inline constexpr COLORREF kBackground = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kText = RGB(0x00, 0x00, 0x00);
inline constexpr int kTextPoints = 9;
inline constexpr char16_t kFontFace[] = u"Tahoma";
inline constexpr UINT kLineFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
inline constexpr UINT kWrappedFormat = DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX;

// The font of the lines at `dpi`; the caller deletes it.
HFONT CreateLineFont(int dpi);

// The rectangle of line `index` of one-line lines in a client area `width` wide.
RECT LineRect(int index, int width, int dpi);

// Where each line goes in a client area `width` wide, with the line font selected into `dc`: each
// below the one before, as tall as its wrapped text (one line at least). `field` is a line that
// holds an edit field rather than text (-1: none).
std::vector<RECT> LayOutLines(HDC dc, const std::vector<std::u16string>& lines, int width, int dpi, int field);

}  // namespace standins
