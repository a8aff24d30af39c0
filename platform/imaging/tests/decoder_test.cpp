/*
 * Runs DecodePicture on small files that the fixtures encode in memory, and checks pixels, alpha
 * flags and error codes. Valid files go through Decoded, which reports a failed decode; BMP
 * variants and damaged files come from tables whose names are traced on failure. The Claiming
 * helpers patch the size fields of a valid file, so that the declared size is what the decoder
 * trips over. The last test feeds in pseudo-random damage and checks only what must hold for
 * whatever still decodes.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

#include "ce/imaging.h"
#include "imaging/decoders.h"
#include "imaging/image_limits.h"
#include "picture_fixtures.h"

namespace ce::imaging {
namespace {

using testing::Bytes;

// A failed decode is recorded without ending the test, and the caller gets an empty 0 x 0 picture.
Picture Decoded(const Bytes& bytes) {
  DecodeResult result = DecodePicture(bytes);
  EXPECT_TRUE(result.picture.has_value());
  return result.picture ? std::move(*result.picture) : Picture{};
}

// Rewrites the IHDR size of a PNG and its CRC, so only the size is wrong.
Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
  Bytes png = testing::EncodePng(1, 1, {0xFF000000u}, false);
  auto put_be = [&](std::size_t at, std::uint32_t v) {
    // PNG numbers are big-endian: 5000 is written as 00 00 13 88.
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  };
  // The 8-byte signature, 4-byte chunk length and 4-byte chunk type put the width at 16 and the
  // height at 20.
  put_be(16, width);
  put_be(20, height);
  // The CRC covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and is stored
  // right after them at 29. It has to be computed after both sizes are in place, or the file would
  // be refused for its checksum instead.
  put_be(29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
  return png;
}

// Rewrites the frame size in a JPEG's SOF0 marker.
Bytes JpegClaiming(std::uint16_t width, std::uint16_t height) {
  Bytes jpeg = testing::EncodeJpeg(8, 8, testing::TestPattern(8, 8), 90);
  // The search starts after the two-byte start-of-image marker.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      // After the marker come two length bytes and one precision byte, then the height before the
      // width, high byte first.
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  return jpeg;
}

// The screen size follows the 6-byte GIF signature. The image inside is still encoded as 2 x 2.
Bytes GifClaiming(std::uint16_t width, std::uint16_t height) {
  Bytes gif = testing::EncodeGif(2, 2, {0, 1, 1, 0}, {0xFF0000, 0x00FF00}, std::nullopt);
  testing::PutU16(gif, 6, width);
  testing::PutU16(gif, 8, height);
  return gif;
}

// The minimum keeps a short file from being padded with zeros when keep is larger than the file.
Bytes Truncated(Bytes bytes, std::size_t keep) {
  bytes.resize(std::min(keep, bytes.size()));
  return bytes;
}

// BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and are stored as 16. A
// negative height means rows from the top, so the buffer is sized by its absolute value.
testing::BmpSpec Bmp24(std::int32_t width, std::int32_t height) {
  testing::BmpSpec spec;
  spec.width = width;
  spec.height = height;
  const int stride = (width * 3 + 3) / 4 * 4;
  spec.pixels.assign(static_cast<std::size_t>(stride) * std::abs(height), 0x40);
  return spec;
}

// The half-transparent red must keep its 0xFF; a premultiplied result would show about 0x80. The
// same pixel is the one that makes the picture translucent.
TEST(Decoders, PngWithAlphaKeepsStraightArgbAndHasAlpha) {
  const std::vector<std::uint32_t> pixels{0x80FF0000u, 0xFF00FF00u, 0x00000000u, 0xFFFFFFFFu};
  const Picture p = Decoded(testing::EncodePng(2, 2, pixels, true));
  EXPECT_EQ(p.width, 2u);
  EXPECT_EQ(p.height, 2u);
  EXPECT_EQ(p.pixels, pixels);
  EXPECT_TRUE(p.has_alpha);
  EXPECT_TRUE(p.translucent);
  EXPECT_TRUE(IsEqualGUID(p.format, ImageFormatPNG));
}

TEST(Decoders, OpaquePngHasNoAlpha) {
  const Picture p = Decoded(testing::EncodePng(2, 1, {0xFF102030u, 0xFFA0B0C0u}, false));
  EXPECT_EQ(p.pixels, (std::vector<std::uint32_t>{0xFF102030u, 0xFFA0B0C0u}));
  EXPECT_FALSE(p.has_alpha);
}

// Index 1 is the transparent one. Only its alpha is checked, so the colour beneath it is left
// open.
TEST(Decoders, PalettePngTransparentColourBecomesAlpha) {
  const Picture p = Decoded(testing::EncodePalettePngWithTrns(2, 1, {0, 1}, {0xFF0000, 0x0000FF}, 1));
  EXPECT_TRUE(p.has_alpha);
  EXPECT_EQ(p.pixels[0], 0xFFFF0000u);
  EXPECT_EQ(p.pixels[1] >> 24, 0u);
}

// Alpha must be exact, while colours may differ by the tolerance. The ASSERT leaves this helper at
// the first colour that is off, which avoids a message for each pixel after it.
void ExpectAllNear(const Picture& p, std::uint32_t rgb, int tolerance) {
  for (const std::uint32_t px : p.pixels) {
    EXPECT_EQ(px >> 24, 255u);
    for (const int shift : {16, 8, 0})
      ASSERT_NEAR(static_cast<int>((px >> shift) & 0xFF), static_cast<int>((rgb >> shift) & 0xFF), tolerance);
  }
}

TEST(Decoders, JpegBaselineAndProgressiveDecodeCloseToTheirSource) {
  const std::vector<std::uint32_t> solid(16 * 16, 0xFF3080C0u);
  for (const bool progressive : {false, true}) {
    SCOPED_TRACE(progressive);
    const Picture p = Decoded(testing::EncodeJpeg(16, 16, solid, 95, progressive));
    // Checked first because ExpectAllNear would pass on a picture without pixels.
    ASSERT_EQ(p.pixels.size(), solid.size());
    EXPECT_FALSE(p.has_alpha);
    ExpectAllNear(p, 0x3080C0, 3);
  }
}

TEST(Decoders, AdobeCmykJpegBecomesRgb) {
  // The values are inverted, as Adobe stores them: 255 is no ink and 0 is full ink. No cyan, full
  // magenta, full yellow and no black make red.
  const std::uint8_t magenta_and_yellow_ink[4] = {255, 0, 0, 255};
  const Picture p = Decoded(testing::EncodeCmykJpeg(8, 8, magenta_and_yellow_ink));
  ExpectAllNear(p, 0xFF0000, 4);
}

TEST(Decoders, GifFirstFrameTransparentIndexHasAlphaZero) {
  const Picture p = Decoded(testing::EncodeGif(3, 1, {0, 1, 2}, {0xFF0000, 0x00FF00, 0x0000FF}, 1));
  EXPECT_TRUE(p.has_alpha);
  EXPECT_EQ(p.pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0x00000000u, 0xFF0000FFu}));
}

// An interlaced GIF stores these ten rows in the order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9. Each row has
// its own grey, so one in the wrong place changes the comparison.
TEST(Decoders, InterlacedGifRowsComeOutInOrder) {
  std::vector<std::uint8_t> indices(10);
  std::vector<std::uint32_t> palette, expected;
  for (std::uint8_t y = 0; y < 10; ++y) {
    indices[y] = y;
    palette.push_back(y * 0x101010u);
    expected.push_back(0xFF000000u | y * 0x101010u);
  }
  const Picture p = Decoded(testing::EncodeGif(1, 10, indices, palette, std::nullopt, true));
  EXPECT_EQ(p.pixels, expected);
}

TEST(Decoders, LargeOneColourGifStillDecodes) {
  // One colour compresses best: the bound on the screen a file may declare lets it through.
  const Picture p = Decoded(testing::EncodeGif(1024, 1024, std::vector<std::uint8_t>(1024 * 1024, 1), {0, 0xFFFFFF},
                                               std::nullopt));
  ASSERT_EQ(p.width, 1024u);
  // The last pixel of the last row shows that the data was decoded to its end.
  EXPECT_EQ(p.Row(1023)[1023], 0xFFFFFFFFu);
}

TEST(Decoders, GifWithoutTransparencyIsOpaque) {
  const Picture p = Decoded(testing::EncodeGif(2, 1, {1, 0}, {0x102030, 0x405060}, std::nullopt));
  EXPECT_FALSE(p.has_alpha);
  EXPECT_EQ(p.pixels, (std::vector<std::uint32_t>{0xFF405060u, 0xFF102030u}));
}

struct BmpCase {
  std::string name;
  testing::BmpSpec spec;
  std::vector<std::uint32_t> expected;  // top row first
  bool has_alpha;
};

std::vector<BmpCase> BmpCases() {
  std::vector<BmpCase> cases;
  auto add = [&](std::string name, std::int32_t w, std::int32_t h, std::uint16_t bits, Bytes pixels,
                 std::vector<std::uint32_t> expected, bool alpha = false) {
    BmpCase c{std::move(name), {}, std::move(expected), alpha};
    c.spec.width = w;
    c.spec.height = h;
    c.spec.bits = bits;
    c.spec.pixels = std::move(pixels);
    cases.push_back(std::move(c));
    // The pointer lets a case set its palette or masks afterwards. It is good only until the next
    // add, since push_back may move the vector's elements.
    return &cases.back().spec;
  };
  // Bottom-up: the first stored row is the bottom one.
  add("24 bottom-up", 1, 2, 24, {0, 0, 255, 0, 255, 0, 0, 0}, {0xFF0000FFu, 0xFFFF0000u});
  // The bytes are those of the case above; the negative height alone swaps the expected rows. Each
  // row is one BGR pixel and a padding byte.
  add("24 top-down", 1, -2, 24, {0, 0, 255, 0, 255, 0, 0, 0}, {0xFFFF0000u, 0xFF0000FFu});
  add("8 palette", 2, 1, 8, {1, 0, 0, 0}, {0xFF00FF00u, 0xFFFF0000u})->palette = {0xFF0000, 0x00FF00};
  // Two pixels share a byte, high half first, so 0x10 0x20 reads as indices 1, 0, 2 and the rest
  // is padding.
  add("4 palette", 3, 1, 4, {0x10, 0x20, 0, 0}, {0xFF00FF00u, 0xFFFF0000u, 0xFF0000FFu})->palette = {
      0xFF0000, 0x00FF00, 0x0000FF};
  // Bits run from the highest down: 0xA0 gives 1, 0, 1 and five zeros. The ninth pixel comes from
  // the top bit of the second byte.
  add("1 palette", 9, 1, 1, {0xA0, 0x80, 0, 0},
      {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u,
       0xFFFFFFFFu})
      ->palette = {0x000000, 0xFFFFFF};
  // The bytes are low first, so the pixels are 0x7C00 and 0x001F, full red and full blue with 5
  // bits each.
  add("16 555", 2, 1, 16, {0x00, 0x7C, 0x1F, 0x00}, {0xFFFF0000u, 0xFF0000FFu});
  auto* bitfields = add("16 565 bitfields", 2, 1, 16, {0x00, 0xF8, 0xE0, 0x07}, {0xFFFF0000u, 0xFF00FF00u});
  // Compression 3 means that the file brings its own channel masks, here those of 565.
  bitfields->compression = 3;
  bitfields->masks = {0xF800, 0x07E0, 0x001F};
  // When no pixel has any alpha, the fourth byte counts as unused and the picture as opaque. The
  // next case has one pixel with alpha 0x80, so there the zero of its neighbour does mean
  // transparent.
  add("32 zero alpha is opaque", 1, 1, 32, {0x10, 0x20, 0x30, 0x00}, {0xFF302010u});
  add("32 alpha", 2, 1, 32, {0x10, 0x20, 0x30, 0x80, 0, 0, 0, 0}, {0x80302010u, 0x00000000u}, true);
  return cases;
}

TEST(Decoders, BmpDepthsAndRowOrders) {
  for (const BmpCase& c : BmpCases()) {
    SCOPED_TRACE(c.name);
    const Picture p = Decoded(testing::EncodeBmp(c.spec));
    EXPECT_EQ(p.pixels, c.expected);
    EXPECT_EQ(p.has_alpha, c.has_alpha);
  }
}

struct BadCase {
  std::string name;
  Bytes bytes;
  DecodeError error;
};

// The expected error tells how far decoding got. Data with no known signature is kUnknownFormat, a
// bare PNG signature is already kMalformed, and a readable but excessive size is kTooLarge. A
// million by a million still passes libpng's own limit and is stopped by ours, while 0x7FFFFFFF is
// refused inside libpng and so counts as malformed.
std::vector<BadCase> BadCases() {
  const Bytes png = testing::EncodePng(64, 64, testing::TestPattern(64, 64), false);
  const Bytes jpeg = testing::EncodeJpeg(64, 64, testing::TestPattern(64, 64), 90);
  const Bytes gif = testing::EncodeGif(16, 16, std::vector<std::uint8_t>(256, 1), {0, 0xFFFFFF}, std::nullopt);
  std::vector<BadCase> cases{
      {"empty", {}, DecodeError::kUnknownFormat},
      {"text", {'h', 'e', 'l', 'l', 'o'}, DecodeError::kUnknownFormat},
      {"png signature only", Truncated(png, 8), DecodeError::kMalformed},
      {"png truncated", Truncated(png, png.size() / 2), DecodeError::kMalformed},
      {"png wider than the limit", PngClaiming(kMaxImageSide + 1, 1), DecodeError::kTooLarge},
      {"png beyond 16 megapixels", PngClaiming(5000, 5000), DecodeError::kTooLarge},
      {"png claiming a million by a million", PngClaiming(1000000, 1000000), DecodeError::kTooLarge},
      {"png beyond what libpng takes", PngClaiming(0x7FFFFFFF, 1), DecodeError::kMalformed},
      {"jpeg truncated", Truncated(jpeg, jpeg.size() / 2), DecodeError::kMalformed},
      {"jpeg header only", Truncated(jpeg, 20), DecodeError::kMalformed},
      {"jpeg beyond 16 megapixels", JpegClaiming(6000, 6000), DecodeError::kTooLarge},
      {"jpeg zero width", JpegClaiming(0, 8), DecodeError::kMalformed},
      {"gif zero size", GifClaiming(0, 0), DecodeError::kMalformed},
      {"gif wider than the limit", GifClaiming(kMaxImageSide + 1, 1), DecodeError::kTooLarge},
      {"gif of a few bytes declaring a 4096 x 4096 screen", GifClaiming(4096, 4096), DecodeError::kTooLarge},
      {"gif truncated", Truncated(gif, gif.size() - 6), DecodeError::kMalformed},
      {"gif header only", Truncated(gif, 13), DecodeError::kMalformed},
  };
  // Each case starts from a valid 4 x 4 picture of 24 bits and applies its own change, so the
  // refusal can be traced to that change.
  auto bmp = [&](std::string name, auto change, DecodeError error = DecodeError::kMalformed) {
    testing::BmpSpec spec = Bmp24(4, 4);
    change(spec);
    cases.push_back({std::move(name), testing::EncodeBmp(spec), error});
  };
  bmp("bmp size beyond the file", [](auto& s) { s.file_size = 100000; });
  bmp("bmp offset beyond the file", [](auto& s) { s.offset = 100000; });
  bmp("bmp offset inside the header", [](auto& s) { s.offset = 20; });
  // Four rows of 12 bytes need 48, and 20 are left.
  bmp("bmp pixels cut short", [](auto& s) { s.pixels.resize(20); });
  bmp("bmp palette count above 256", [](auto& s) {
    s.bits = 8;
    s.colours_used = 300;
    s.palette.assign(2, 0);
  });
  // Sixteen colours are allowed at 8 bits, but the file holds only two entries.
  bmp("bmp palette count beyond its room", [](auto& s) {
    s.bits = 8;
    s.colours_used = 16;
    s.palette.assign(2, 0);
  });
  bmp("bmp zero width", [](auto& s) { s.width = 0; });
  // The magnitude, 2147483648, does not fit a signed 32-bit integer, so a decoder cannot simply
  // negate the height in that type.
  bmp("bmp height of the most negative int", [](auto& s) { s.height = INT32_MIN; }, DecodeError::kTooLarge);
  bmp("bmp 7 bits per pixel", [](auto& s) { s.bits = 7; });
  bmp("bmp run-length compression", [](auto& s) { s.compression = 1; });
  bmp("bmp bitfields on 24 bits", [](auto& s) { s.compression = 3; });
  // The pixel data is still that of a 4 x 4 picture, so getting kTooLarge means the size was
  // judged before the missing data.
  bmp("bmp beyond 16 megapixels", [](auto& s) { s.width = 8000; s.height = 8000; }, DecodeError::kTooLarge);
  return cases;
}

TEST(Decoders, DamagedFilesAreRefusedWithoutCrash) {
  for (const BadCase& c : BadCases()) {
    SCOPED_TRACE(c.name);
    const DecodeResult result = DecodePicture(c.bytes);
    EXPECT_FALSE(result.picture.has_value());
    EXPECT_EQ(result.error, c.error);
  }
}

// Random damage anywhere in valid files: each decode ends, cleanly, within the limits.
TEST(Decoders, RandomlyDamagedFilesNeverCrash) {
  const auto pattern = testing::TestPattern(24, 24);
  std::vector<std::uint8_t> indices(24 * 24);
  // The indices run from 0 to 6, matching the seven palette colours below; index 3 is the
  // transparent one.
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i % 7);
  const std::vector<Bytes> originals{
      testing::EncodePng(24, 24, pattern, true), testing::EncodeJpeg(24, 24, pattern, 80),
      testing::EncodeGif(24, 24, indices, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0, 0x808080, 0x123456}, 3),
      testing::EncodeBmp(Bmp24(24, 24))};
  // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
  std::mt19937 random(1234);
  for (const Bytes& original : originals) {
    for (int round = 0; round < 150; ++round) {
      Bytes damaged = original;
      const int changes = 1 + static_cast<int>(random() % 4);
      for (int i = 0; i < changes; ++i) damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
      // Every fifth round also cuts the file, possibly down to nothing, since the remainder can be
      // 0.
      if (round % 5 == 0) damaged.resize(random() % damaged.size());
      const DecodeResult result = DecodePicture(damaged);
      // Some damage leaves a file that still decodes, so both outcomes are accepted. A picture
      // that does come back must respect the limits and have exactly width times height pixels.
      if (result.picture) {
        EXPECT_TRUE(DimensionsAllowed(result.picture->width, result.picture->height));
        EXPECT_EQ(result.picture->pixels.size(), std::size_t{result.picture->width} * result.picture->height);
      }
    }
  }
}

}  // namespace
}  // namespace ce::imaging
