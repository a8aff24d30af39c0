// DCs on window surfaces and on the screen image, all made by the GDI's surface DC. The window
// system keeps each DC's window so that releasing it shows what was drawn.
#pragma once

#include "ce/window.h"
#include "gwes/paint/region.h"
#include "gwes/window/window.h"

namespace ce::gwes {

// A DC for the window's client area clipped to `clip` (surface coordinates). Under the tree lock.
HDC CreateWindowDcLocked(Window* window, const Region& clip);
// Frees a DC made here and damages the screen where the window could have drawn; false when the
// DC is not one of them.
bool ReleaseWindowDc(HDC dc);
// A DC on the composed screen image (GetDC(NULL)): it reads and writes the screen itself.
HDC CreateScreenDc();

}  // namespace ce::gwes
