// Turning a DibImage into display-kit surfaces, once at load: the picture as RGB565, and its alpha
// as a grey mask (black transparent, white opaque).
#pragma once

#include <ce/display_kit.h>

#include "foundation/images/dib_image.h"

// The RGB565 value of a colour: red and blue 5 bits, green 6, the low bits dropped.
inline constexpr WORD Rgb565Of(COLORREF color) {
  return static_cast<WORD>(((GetRValue(color) >> 3) << 11) | ((GetGValue(color) >> 2) << 5) | (GetBValue(color) >> 3));
}

// The colour surface of `image` (null when it is empty); `mask` becomes the mask surface of its
// alpha plane or constant alpha, or null. Without alpha the colour surface keys out magenta.
PixelSurfacePtr ConvertImageToSurfaces(const DibImage& image, PixelSurfacePtr& mask);
