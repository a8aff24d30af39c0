// Pieces of the flat look that the list, combo, scroll bar, trackbar and menu controls add to the
// shared one (controls/look.h): the height of a text line and the small arrows of buttons.
#pragma once

#include "controls/look.h"

namespace ce::controls {

// The height of a line of text in `font`.
int TextLineHeight(HFONT font);

// A small filled triangle centred in `box`.
enum class Arrow { kUp, kDown, kLeft, kRight };
void DrawArrow(HDC dc, const RECT& box, Arrow direction, COLORREF colour);

}  // namespace ce::controls
