// Room for a window's own scroll bars. The window system keeps no non-client frame, so a window
// whose style asks for WS_VSCROLL or WS_HSCROLL has a client area that is the window less the
// bars; the controls library places and draws the bars in that strip and is told of size changes.
#pragma once

#include "gwes/window/window.h"

namespace ce::gwes {

// The client rectangle in client coordinates (origin 0, 0).
RECT ClientRectLocked(const Window* window);

// Called, without the tree lock, after a window with a scroll bar style changed size, before its
// WM_SIZE.
using BarLayoutHook = void (*)(HWND hwnd);
void SetBarLayoutHook(BarLayoutHook hook);
void RunBarLayoutHook(HWND hwnd);

}  // namespace ce::gwes
