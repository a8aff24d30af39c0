// Encoded pictures made on the spot, so the tests need no files from elsewhere.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ce::imaging::testing {

using Bytes = std::vector<std::uint8_t>;

// `argb` holds width x height pixels 0xAARRGGBB, rows from the top.
Bytes EncodePng(int width, int height, const std::vector<std::uint32_t>& argb, bool alpha);
// A palette PNG whose colour `transparent` is marked transparent with tRNS.
Bytes EncodePalettePngWithTrns(int width, int height, const std::vector<std::uint8_t>& indices,
                               const std::vector<std::uint32_t>& palette, int transparent);
Bytes EncodeJpeg(int width, int height, const std::vector<std::uint32_t>& argb, int quality,
                 bool progressive = false);
// A CMYK JPEG (with the Adobe marker) of one colour, given as stored bytes: 255 means no ink.
Bytes EncodeCmykJpeg(int width, int height, const std::uint8_t cmyk[4]);
// `indices` rows from the top; `interlaced` stores them in the four-pass order.
Bytes EncodeGif(int width, int height, const std::vector<std::uint8_t>& indices,
                const std::vector<std::uint32_t>& palette, std::optional<int> transparent,
                bool interlaced = false);

// A picture with some structure (gradients and blocks), for benchmarks and round trips.
std::vector<std::uint32_t> TestPattern(int width, int height);
// The pattern with grain, so it compresses about as a photograph does.
std::vector<std::uint32_t> GrainyPattern(int width, int height);

// A BMP file built field by field, so a test can make any field lie.
struct BmpSpec {
  std::int32_t width = 2;
  std::int32_t height = 2;  // negative: rows from the top
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t colours_used = 0;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  std::vector<std::uint32_t> masks;    // for BI_BITFIELDS: red, green, blue
  Bytes pixels;                        // stored rows, padded as the file stores them
  std::optional<std::uint32_t> file_size;
  std::optional<std::uint32_t> offset;
};
Bytes EncodeBmp(const BmpSpec& spec);

void PutU16(Bytes& bytes, std::size_t at, std::uint16_t value);
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value);

}  // namespace ce::imaging::testing
