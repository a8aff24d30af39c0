// The one blend of the system: destination × (255 − a) + source × a, divided by 256 per channel.
#pragma once

#include <windows.h>

inline void BlendPixel(BYTE* destination, const BYTE* source, unsigned alpha) {
  const unsigned keep = 255 - alpha;
  destination[0] = static_cast<BYTE>((destination[0] * keep + source[0] * alpha) >> 8);
  destination[1] = static_cast<BYTE>((destination[1] * keep + source[1] * alpha) >> 8);
  destination[2] = static_cast<BYTE>((destination[2] * keep + source[2] * alpha) >> 8);
}
