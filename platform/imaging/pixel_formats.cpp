/*
 * Converts rows of pixels between 32-bit ARGB and the formats in one table, which FindPixelFormat
 * searches by id. Each entry pairs a converter out of ARGB with one back into it, and both take a
 * count of pixels, not bytes. Formats without alpha drop it on the way out and come back with
 * alpha 255; the 16-bit ones also lose the low bits of each colour.
 */
#include "imaging/pixel_formats.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ce::imaging {
namespace {

// Goes through memcpy so that the byte pointer needs no four-byte alignment.
std::uint32_t Load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void Store32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
std::uint32_t Load16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
void Store16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
// Widens a 5- or 6-bit channel to 8 bits so that full scale stays full scale.
std::uint32_t Widen5(std::uint32_t v) { return (v << 3) | (v >> 2); }
// Repeating the top bits at the bottom turns 63 into 252 + 3 = 255, where a plain shift would stop
// at 252.
std::uint32_t Widen6(std::uint32_t v) { return (v << 2) | (v >> 4); }

void CopyToArgb(const std::uint8_t* in, std::uint32_t* argb, std::uint32_t count) {
  std::memcpy(argb, in, std::size_t{count} * 4);
}
void CopyFromArgb(const std::uint32_t* argb, std::uint8_t* out, std::uint32_t count) {
  std::memcpy(out, argb, std::size_t{count} * 4);
}
void PargbFromArgb(const std::uint32_t* argb, std::uint8_t* out, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) Store32(out + i * 4, Premultiply(argb[i]));
}
void PargbToArgb(const std::uint8_t* in, std::uint32_t* argb, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) argb[i] = Unpremultiply(Load32(in + i * 4));
}
void RgbFromArgb(const std::uint32_t* argb, std::uint8_t* out, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) Store32(out + i * 4, argb[i] | 0xFF000000u);
}
// The fourth byte is overwritten with 0xFF on the way in as well, so whatever a caller left there
// is not taken for transparency.
void RgbToArgb(const std::uint8_t* in, std::uint32_t* argb, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) argb[i] = Load32(in + i * 4) | 0xFF000000u;
}
void Rgb24FromArgb(const std::uint32_t* argb, std::uint8_t* out, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i, out += 3) {
    out[0] = static_cast<std::uint8_t>(argb[i]);
    out[1] = static_cast<std::uint8_t>(argb[i] >> 8);
    out[2] = static_cast<std::uint8_t>(argb[i] >> 16);
  }
}
void Rgb24ToArgb(const std::uint8_t* in, std::uint32_t* argb, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i, in += 3) argb[i] = 0xFF000000u | (in[2] << 16) | (in[1] << 8) | in[0];
}
void Rgb565FromArgb(const std::uint32_t* argb, std::uint8_t* out, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t p = argb[i];
    // Keeps the top 5, 6 and 5 bits of red, green and blue. 0xFFFF8000 gives 0xF800 | 0x0400 =
    // 0xFC00; read back, its green of 128 becomes 130, because 32 widens to 130.
    Store16(out + i * 2, ((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
  }
}
void Rgb565ToArgb(const std::uint8_t* in, std::uint32_t* argb, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t v = Load16(in + i * 2);
    argb[i] = 0xFF000000u | (Widen5(v >> 11) << 16) | (Widen6((v >> 5) & 0x3F) << 8) | Widen5(v & 0x1F);
  }
}
void Rgb555FromArgb(const std::uint32_t* argb, std::uint8_t* out, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t p = argb[i];
    Store16(out + i * 2, ((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x001F));
  }
}
void Rgb555ToArgb(const std::uint8_t* in, std::uint32_t* argb, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t v = Load16(in + i * 2);
    // Red is masked here, unlike in the 565 case, because bit 15 is not part of any colour and has
    // to be dropped.
    argb[i] = 0xFF000000u | (Widen5((v >> 10) & 0x1F) << 16) | (Widen5((v >> 5) & 0x1F) << 8) | Widen5(v & 0x1F);
  }
}

// The entries have static storage, so the pointers FindPixelFormat gives out stay valid. A new
// format also needs the array's count raised.
constexpr std::array<PixelFormatInfo, 6> kFormats{{
    {PixelFormat32bppARGB, 4, CopyFromArgb, CopyToArgb},
    {PixelFormat32bppPARGB, 4, PargbFromArgb, PargbToArgb},
    {PixelFormat32bppRGB, 4, RgbFromArgb, RgbToArgb},
    {PixelFormat24bppRGB, 3, Rgb24FromArgb, Rgb24ToArgb},
    {PixelFormat16bppRGB565, 2, Rgb565FromArgb, Rgb565ToArgb},
    {PixelFormat16bppRGB555, 2, Rgb555FromArgb, Rgb555ToArgb},
}};

}  // namespace

const PixelFormatInfo* FindPixelFormat(PixelFormatID id) {
  for (const PixelFormatInfo& format : kFormats)
    if (format.id == id) return &format;
  return nullptr;
}

// Divides each colour by alpha / 255, with a / 2 added for rounding: alpha 128 and colour 64 give
// (16320 + 64) / 128 = 128. Alpha 0 returns early, which avoids a division by zero. The cap at 255
// handles colours larger than their alpha, such as 200 with alpha 100, which would otherwise spill
// into the next channel.
std::uint32_t Unpremultiply(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  if (a == 255 || a == 0) return a == 0 ? 0 : p;
  const auto scale = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
}

}  // namespace ce::imaging
