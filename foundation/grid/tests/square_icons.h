// The icons the grid's tests give their rows: a red and a blue square, so that a test tells the
// rows' icons apart on the screen (header only: both the unit tests and the probe program use it).
#pragma once

#include <commctrl.h>
#include <windows.h>

#include "foundation/handles/gdi_handles.h"

namespace foundation::grid::testing {

// An image list of two `size`-pixel squares: red (index 0) and blue (index 1).
inline HIMAGELIST MakeSquareIcons(int size) {
  HIMAGELIST icons = ImageList_Create(size, size, ILC_MASK, 0, 2);
  for (const COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
    foundation::UniqueBitmap icon(CreateBitmap(size, size, 1, 16, nullptr));
    {
      foundation::BitmapContext dc(icon.get());
      foundation::UniqueBrush brush(CreateSolidBrush(colour));
      const RECT all{0, 0, size, size};
      FillRect(dc.get(), &all, brush.get());
    }
    ImageList_Add(icons, icon.get(), nullptr);
  }
  return icons;
}

}  // namespace foundation::grid::testing
