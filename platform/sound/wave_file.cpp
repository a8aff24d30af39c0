/*
 * Turns a RIFF WAVE image in memory into a format and a view of its sample bytes. ParseWave checks
 * the outer header and then walks the chunks in order; a format chunk accepted by ParseFormat has
 * to come before the data chunk, because the frame size is computed from it. The first data chunk
 * ends the walk. The returned span points into the caller's buffer and is valid only as long as
 * that buffer.
 */
#include "sound/wave_file.h"

#include <cstring>

namespace ce {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kPcmFormatBytes = 16;
constexpr std::uint32_t kMinRate = 1000;
constexpr std::uint32_t kMaxRate = 192000;

std::uint16_t Read16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }
std::uint32_t Read32(const std::uint8_t* at) {
  // Each byte is widened before its shift; a top byte of 0x80 or more would not fit a signed int
  // once shifted by 24.
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}
bool IsTag(const std::uint8_t* at, const char (&tag)[5]) { return std::memcmp(at, tag, 4) == 0; }

std::optional<WaveFormat> ParseFormat(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < kPcmFormatBytes) return std::nullopt;
  const std::uint8_t* at = chunk.data();
  if (Read16(at) != kFormatPcm) return std::nullopt;
  WaveFormat format{Read16(at + 2), Read32(at + 4), Read16(at + 14)};
  const std::uint16_t block_align = Read16(at + 12);
  if (format.channels != 1 && format.channels != 2) return std::nullopt;
  if (format.bits != 8 && format.bits != 16) return std::nullopt;
  if (format.rate < kMinRate || format.rate > kMaxRate) return std::nullopt;
  // 16-bit stereo must say 2 * 16 / 8 = 4.
  if (block_align != format.channels * format.bits / 8) return std::nullopt;
  return format;
}

}  // namespace

std::optional<WaveImage> ParseWave(std::span<const std::uint8_t> image) {
  if (image.size() < kChunkHeader + 4) return std::nullopt;
  if (!IsTag(image.data(), "RIFF") || !IsTag(image.data() + 8, "WAVE")) return std::nullopt;
  const std::uint32_t riff_size = Read32(image.data() + 4);
  // The size counts the WAVE tag, hence at least 4, which also keeps the subtraction below from
  // wrapping.
  if (riff_size < 4 || riff_size > image.size() - kChunkHeader) return std::nullopt;
  const auto body = image.subspan(kChunkHeader + 4, riff_size - 4);

  std::optional<WaveFormat> format;
  std::size_t offset = 0;
  while (body.size() - offset >= kChunkHeader) {
    const std::uint8_t* header = body.data() + offset;
    const std::uint32_t size = Read32(header + 4);
    offset += kChunkHeader;
    if (size > body.size() - offset) return std::nullopt;
    const auto chunk = body.subspan(offset, size);
    if (IsTag(header, "fmt ")) {
      if (format) return std::nullopt;
      format = ParseFormat(chunk);
      if (!format) return std::nullopt;
    } else if (IsTag(header, "data")) {
      if (!format) return std::nullopt;
      const std::size_t frame = format->channels * format->bits / 8u;
      // A trailing partial frame is dropped: 10 bytes of 4-byte frames give 8.
      return WaveImage{*format, chunk.first(chunk.size() / frame * frame)};
    }
    // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
    offset += size + (size & 1u);
    // With the last pad byte missing, offset is one past the body, and the unsigned subtraction in
    // the loop condition would wrap.
    if (offset > body.size()) break;
  }
  return std::nullopt;
}

}  // namespace ce
