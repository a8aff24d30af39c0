// How a stand-in window shows what it was started as: its program's name on one line and the
// command line on the next, black on white, in a font of fixed size at the screen's DPI. The tests
// draw the same lines to find them on the screen.
#pragma once

#include "windows.h"

namespace standins {

inline constexpr COLORREF kBackground = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kText = RGB(0x00, 0x00, 0x00);
inline constexpr int kTextPoints = 9;
inline constexpr char16_t kFontFace[] = u"Tahoma";
inline constexpr UINT kLineFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;

// The font of both lines at `dpi`; the caller deletes it.
HFONT CreateLineFont(int dpi);

// The rectangle of line `index` (0 the name, 1 the command line) in a client area `width` wide.
RECT LineRect(int index, int width, int dpi);

}  // namespace standins
