// 24-bit device-independent sections: the pixels every software blend and reader works on.
// Pixels are blue, green, red; rows bottom-up, each padded to a multiple of 4 bytes.
#pragma once

#include <windows.h>

#include "foundation/handles/gdi_handles.h"

struct Section {
  foundation::UniqueBitmap bitmap;
  BYTE* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;

  // Row y counted from the top of the picture.
  BYTE* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(height - 1 - y) * stride; }
};

inline constexpr int SectionStride(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

// A new bottom-up section; an empty one (no bitmap) when it cannot be made.
Section MakeSection(int width, int height, int bitsPerPixel = 24);
