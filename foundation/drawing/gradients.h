// Gradient fills and the glossy panel that the dialogs, menus, the grid control, the wallpaper and
// the page highlight paint with. Each makes and frees its own objects; the caller's context keeps
// its selections.
#pragma once

#include <windows.h>

// First colour at the top (vertical) or left edge, second at the bottom or right edge.
void DrawGradient(HDC dc, const RECT& rect, COLORREF first, COLORREF second, bool vertical);
// Outer to inner colour up to the split, inner to outer after it; split -1 = the middle.
void DrawMirroredGradient(HDC dc, const RECT& rect, COLORREF outer, COLORREF inner, int split, bool vertical);
// A horizontal mirrored gradient over the rectangle, then white over its upper half whose opacity
// runs from the red part of glossTop to that of glossBottom.
void DrawBevelFrame(HDC dc, const RECT& rect, COLORREF outer, COLORREF inner, int split, COLORREF glossTop,
                    COLORREF glossBottom);
