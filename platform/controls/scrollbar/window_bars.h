// A window's own scroll bars (WS_VSCROLL, WS_HSCROLL): the bar children the scroll calls make,
// kept beside the client area the window system leaves them.
#pragma once

#include "windows.h"

namespace ce::controls {

// The window's bar child for SB_VERT or SB_HORZ; made when `create` and not there yet.
HWND WindowBar(HWND hwnd, int bar, bool create);
// Places the bars in the strips beside the client area, shown as the style says.
void LayoutWindowBars(HWND hwnd);

}  // namespace ce::controls
