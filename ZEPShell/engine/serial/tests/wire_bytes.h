// Byte helpers for the serializer tests: golden records are spelled out as bytes here, never
// produced by the code under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline Bytes Int32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

// UTF-16 units, low byte first, of an ASCII text.
inline Bytes Units(std::string_view ascii) {
  Bytes out;
  for (const char c : ascii) {
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(0);
  }
  return out;
}

inline Bytes WireString(std::string_view ascii) {
  return Concat({Int32(static_cast<std::uint32_t>(ascii.size())), Units(ascii)});
}

// A bottom-up 24-bit bitmap file of one colour (0x00BBGGRR, as COLORREF holds it), each row
// padded to four bytes.
inline Bytes SolidBitmapFile(std::uint32_t width, std::uint32_t height, std::uint32_t colour) {
  const std::uint32_t stride = (width * 3 + 3) & ~3u;
  Bytes file = Concat({Bytes{'B', 'M'}, Int32(54 + stride * height), Int32(0), Int32(54), Int32(40), Int32(width),
                       Int32(height), Bytes{1, 0, 24, 0}, Int32(0), Int32(stride * height), Int32(0), Int32(0),
                       Int32(0), Int32(0)});
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      file.push_back(static_cast<std::uint8_t>(colour >> 16));
      file.push_back(static_cast<std::uint8_t>(colour >> 8));
      file.push_back(static_cast<std::uint8_t>(colour));
    }
    file.insert(file.end(), stride - width * 3, 0);
  }
  return file;
}
