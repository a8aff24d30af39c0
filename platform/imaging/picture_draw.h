// Draws a picture into a device context through a 32-bit DIB section: copied when opaque,
// AlphaBlend-ed (premultiplied) over the DC's pixels when it has alpha. Scaling is bilinear and
// only the part inside the DC's clip box is scaled and blitted.
#pragma once

#include "ce/gdi.h"
#include "imaging/picture.h"

namespace ce::imaging {

// `source` is in pixels of the picture and lies inside it.
HRESULT DrawPicture(HDC dc, const Picture& picture, bool blend, const RECT& destination, const RECT& source);

}  // namespace ce::imaging
