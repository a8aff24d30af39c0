// What the grid's background shows over a pixel of the screen beneath it: the gradient's colour on
// that row laid over the pixel at the background's constant alpha.
#pragma once

#include <windows.h>

#include "task_look.h"

namespace tasks::testing {

inline COLORREF Darkened(COLORREF beneath, int row, int height) {
  COLORREF result = 0;
  for (const int shift : {0, 8, 16}) {
    const int top = static_cast<int>((kGradientTop >> shift) & 0xFF);
    const int bottom = static_cast<int>((kGradientBottom >> shift) & 0xFF);
    const int gradient = top + (bottom - top) * row / height;
    const int under = static_cast<int>((beneath >> shift) & 0xFF);
    const int blended = (under * (255 - kBackgroundAlpha) + gradient * kBackgroundAlpha) / 255;
    result |= static_cast<COLORREF>(blended) << shift;
  }
  return result;
}

}  // namespace tasks::testing
