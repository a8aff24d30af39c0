// What a window's WM_VSCROLL does to its vertical scroll bar, shared by the scrolling views.
#pragma once

#include <optional>

#include <windows.h>

struct ScrollMove {
  int before = 0;  // the bar's position when the request came
  int after = 0;   // where the bar settled, within its range
};

// Moves the window's vertical scroll bar as `request` (SB_LINEUP, SB_PAGEDOWN, SB_THUMBTRACK, ...)
// asks, `line` units a line; nothing when the bar cannot be read or the request moves nothing.
std::optional<ScrollMove> ApplyVerticalScroll(HWND hwnd, WORD request, int line);
