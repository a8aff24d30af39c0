#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "resources/dib_decode.h"

namespace {

// A 2 x 2 packed DIB of 32 bits per pixel with the given stored height, rows of blue then red.
std::vector<std::uint8_t> PackedDib(std::int32_t storedHeight) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 2;
  header.biHeight = storedHeight;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  std::vector<std::uint8_t> dib(sizeof header + 2 * 2 * 4);
  std::memcpy(dib.data(), &header, sizeof header);
  const std::uint32_t rows[] = {0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000};
  std::memcpy(dib.data() + sizeof header, rows, sizeof rows);
  return dib;
}

TEST(DibDecodeTest, HeightsOfEitherSignDecodeAndImpossibleOnesAreRefused) {
  struct Case {
    std::int32_t storedHeight;
    bool decodes;
  };
  const Case cases[] = {
      {2, true},          // bottom-up
      {-2, true},         // top-down
      {0, false},
      {INT_MIN, false},   // no positive counterpart in 32 bits
      {INT_MAX, false},
      {-5000, false},     // larger than any resource picture
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> dib = PackedDib(c.storedHeight);
    const HBITMAP bitmap = ce::resources::DecodePackedDib(dib);
    EXPECT_EQ(bitmap != nullptr, c.decodes) << "height " << c.storedHeight;
    if (!bitmap) continue;
    BITMAP info{};
    ASSERT_TRUE(GetObject(bitmap, sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmHeight, 2);
    DeleteObject(bitmap);
  }
}

}  // namespace
