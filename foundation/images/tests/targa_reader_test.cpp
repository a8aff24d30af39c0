#include <gtest/gtest.h>

#include "foundation/images/targa_reader.h"
#include "picture_files.h"

namespace {

// Blue, green, red, alpha of pixel i of a read picture.
std::uint32_t Pixel(const ReadPicture& picture, std::size_t i) {
  const std::uint8_t* p = &picture.bgra[i * 4];
  return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (p[3] << 24));
}

TEST(TargaReader, RunLengthPacketsRepeatAndCopy) {
  Bytes file = TargaHeader(10, 8, 1, 32, 0);
  const Bytes packets{0x83, 1, 2, 3, 4, 0x03, 10, 0, 0, 1, 20, 0, 0, 2, 30, 0, 0, 3, 40, 0, 0, 4};
  file.insert(file.end(), packets.begin(), packets.end());
  const auto picture = ReadTarga(file);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->hasAlpha);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Pixel(*picture, i), 0x04030201u);
  EXPECT_EQ(Pixel(*picture, 4), 0x0100000Au);
  EXPECT_EQ(Pixel(*picture, 7), 0x04000028u);
}

TEST(TargaReader, RowsEndBottomUpWhateverTheOrigin) {
  for (const int descriptor : {0x00, 0x20}) {
    Bytes file = TargaHeader(2, 1, 2, 24, descriptor);
    const Bytes pixels{1, 1, 1, 2, 2, 2};  // first row in file order, then the second
    file.insert(file.end(), pixels.begin(), pixels.end());
    const auto picture = ReadTarga(file);
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->hasAlpha);
    // The first row of the result is the bottom line of the picture.
    EXPECT_EQ(picture->bgra[0], descriptor ? 2 : 1) << descriptor;
  }
}

TEST(TargaReader, SkipsTheIdFieldAndColourMap) {
  Bytes file = TargaHeader(2, 1, 1, 24, 0, 3, 2, 15);
  file.insert(file.end(), {9, 9, 9, 7, 7, 7, 7, 5, 6, 7});
  const auto picture = ReadTarga(file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(Pixel(*picture, 0) & 0xFFFFFF, 0x070605u);
}

TEST(TargaReader, ShortPixelDataLeavesTheRestBlack) {
  Bytes file = TargaHeader(10, 4, 4, 32, 0);
  file.insert(file.end(), {0x7F, 1, 2, 3});  // a copy packet of 128 pixels cut after one byte
  const auto picture = ReadTarga(file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(Pixel(*picture, 0), 0u);
}

struct Refused {
  const char* why;
  Bytes file;
};

TEST(TargaReader, RefusesFilesItCannotOrMustNotRead) {
  const Refused cases[] = {
      {"short header", Bytes(17, 0)},
      {"colour-mapped 8 bits", TargaHeader(1, 2, 2, 8, 0, 0, 2, 24)},
      {"unknown type", TargaHeader(4, 2, 2, 24, 0)},
      {"16 bits", TargaHeader(2, 2, 2, 16, 0)},
      {"width 0", TargaHeader(2, 0, 2, 24, 0)},
      {"height 0", TargaHeader(2, 2, 0, 24, 0)},
      {"colour map above 256", TargaHeader(2, 2, 2, 24, 0, 0, 257, 24)},
      {"id field past the end", TargaHeader(2, 1, 1, 24, 0, 200)},
      {"beyond a sane size", TargaHeader(2, 65535, 65535, 32, 0)},
      {"header alone declaring 2048 x 2048", TargaHeader(10, 2048, 2048, 32, 0)},
      {"header alone declaring 129 pixels", TargaHeader(2, 129, 1, 24, 0)},
  };
  for (const Refused& c : cases) EXPECT_FALSE(ReadTarga(c.file)) << c.why;
}

TEST(TargaReader, TheMostCompactFileOfAPictureStillReads) {
  // 128-pixel run-length packets of one colour: the densest a targa gets, 5 bytes per 128 pixels.
  constexpr int kSide = 256;
  Bytes file = TargaHeader(10, kSide, kSide, 32, 0);
  for (int packet = 0; packet < kSide * kSide / 128; ++packet) file.insert(file.end(), {0xFF, 1, 2, 3, 4});
  const auto picture = ReadTarga(file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(Pixel(*picture, kSide * kSide - 1), 0x04030201u);
  // A header alone may still stand for one packet's worth, all black.
  EXPECT_TRUE(ReadTarga(TargaHeader(2, 128, 1, 24, 0)));
}

}  // namespace
