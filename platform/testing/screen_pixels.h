// Reading the composed screen back in tests. The screen holds RGB565, so a colour read back is
// within a few steps of the one painted.
#pragma once

#include "windows.h"

namespace ce::testing {

// The screen pixel as it is now (nothing pumped first).
COLORREF ScreenPixel(POINT screen);
// The screen pixel once this thread's waiting messages (the paints among them) have run.
COLORREF PaintedPixel(POINT screen);
// True when the colours match within the screen's 16-bit precision.
bool SameColour(COLORREF a, COLORREF b);

}  // namespace ce::testing
