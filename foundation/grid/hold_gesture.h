// Tap-and-hold recognition for a stylus press: libce has no shell gesture call yet, so the grid
// recognises the hold itself, the way the shell does: the stylus stays down, within a few pixels,
// for the hold delay. Messages stay queued for the window's own handlers.
#pragma once

#include <windows.h>

namespace foundation::grid {

inline constexpr DWORD kHoldDelayMs = 500;
inline constexpr int kHoldTolerance = 5;

// True when the press at `point` (client coordinates of `hwnd`) became a hold.
bool RecognizeHold(HWND hwnd, POINT point);

}  // namespace foundation::grid
