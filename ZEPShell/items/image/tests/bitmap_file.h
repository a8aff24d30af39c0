// A 24-bit bitmap file of one colour, of any size, for pictures the tests put on the device.
#pragma once

#include <cstdint>

#include <windows.h>

#include "engine/serial/tests/wire_bytes.h"

// Builds the file in memory: a 14-byte file header, a 40-byte info header, hence pixel data at
// offset 54, then the rows with each pixel as blue, green, red.
inline Bytes SolidBitmapFile(int width, int height, COLORREF color) {
  // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3
  // gives 16.
  const std::uint32_t row = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t pixels = row * static_cast<std::uint32_t>(height);
  Bytes bytes = Concat({Bytes{'B', 'M'}, Int32(54 + pixels), Int32(0), Int32(54), Int32(40),
                        Int32(static_cast<std::uint32_t>(width)), Int32(static_cast<std::uint32_t>(height)),
                        Bytes{1, 0, 24, 0}, Int32(0), Int32(pixels), Int32(2835), Int32(2835), Int32(0), Int32(0)});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bytes.push_back(GetBValue(color));
      bytes.push_back(GetGValue(color));
      bytes.push_back(GetRValue(color));
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < row; ++pad) bytes.push_back(0);
  }
  return bytes;
}
