// Solid lines 1 pixel wide, drawn as two-point polylines: the end point itself is not painted.
#pragma once

#include <windows.h>

void DrawLineSegment(HDC dc, int x1, int y1, int x2, int y2, COLORREF color);
void DrawHorizontalLine(HDC dc, int x, int y, int length, COLORREF color);
void DrawVerticalLine(HDC dc, int x, int y, int length, COLORREF color);
