// How the list, combo, scroll, trackbar and menu controls look: the flat look of the device,
// with sizes that follow the screen's DPI.
#pragma once

#include "windows.h"

namespace ce::controls {

// A length given at 96 DPI, scaled to the screen's.
int Scaled(int length96);

HFONT ControlFont();
// The height of a line of text in the control font.
int TextLineHeight();

// Draws a one-pixel frame in `colour` just inside `rect`.
void FrameRectIn(HDC dc, const RECT& rect, COLORREF colour);
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// A small filled triangle pointing down (a drop-down's button) or in another direction.
enum class Arrow { kUp, kDown, kLeft, kRight };
void DrawArrow(HDC dc, const RECT& box, Arrow direction, COLORREF colour);

}  // namespace ce::controls
