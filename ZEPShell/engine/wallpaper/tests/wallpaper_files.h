// Pictures and text files put on the test device for the wallpaper's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"

// Makes the parent folder first and replaces a file already there. ASSERT_NE leaves only this
// function, so the caller carries on after a failure, with the failure recorded.
inline void PutBytes(const std::u16string& path, const std::vector<std::uint8_t>& bytes) {
  CreateFolderPath(GetParentFolder(path));
  FILE* file = _wfopen(path.c_str(), u"wb");
  ASSERT_NE(file, nullptr);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

inline void PutText(const std::u16string& path, const std::string& text) {
  PutBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A 24-bit bottom-up BMP whose pixel (x, y) has the colour `at` gives.
inline void PutPicture(const std::u16string& path, int width, int height,
                       const std::function<COLORREF(int x, int y)>& at) {
  // BMP rows are padded to a multiple of 4 bytes: 7 pixels take 21 bytes and a stride of 24.
  const int stride = (width * 3 + 3) & ~3;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(stride * height);
  std::vector<std::uint8_t> bytes;
  // BMP fields are little-endian, so the low byte goes first; put32 builds on this with the low
  // half first.
  auto put16 = [&](std::uint32_t v) {
    bytes.push_back(v & 0xFF);
    bytes.push_back((v >> 8) & 0xFF);
  };
  auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  bytes.push_back('B');
  bytes.push_back('M');
  // The pixels follow a 14-byte file header and a 40-byte info header, hence the offset of 54.
  put32(54 + pixelBytes);
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<std::uint32_t>(width));
  // A positive height means that rows are stored from the bottom up, which the loop below must
  // match.
  put32(static_cast<std::uint32_t>(height));
  put16(1);
  put16(24);
  put32(0);
  put32(pixelBytes);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  for (int row = height - 1; row >= 0; --row) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = at(x, row);
      // 24-bit pixels are stored as blue, green, red.
      bytes.push_back(GetBValue(c));
      bytes.push_back(GetGValue(c));
      bytes.push_back(GetRValue(c));
    }
    for (int pad = width * 3; pad < stride; ++pad) bytes.push_back(0);
  }
  PutBytes(path, bytes);
}

inline void PutSolidPicture(const std::u16string& path, int width, int height, COLORREF color) {
  PutPicture(path, width, height, [color](int, int) { return color; });
}
