// The stock objects (GetStockObject) and the default bitmap of a new memory DC.
#pragma once

#include <memory>

#include "gdi/bitmap.h"

namespace ce::gdi {

// The 1 x 1 monochrome bitmap a memory DC starts with.
std::shared_ptr<Bitmap> StockBitmap();

// The DPI of the screen (device setting "dpi", 192 by default).
int ScreenDpi();

}  // namespace ce::gdi
