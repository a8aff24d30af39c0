/*
 * Picks one image out of an icon file and copies its 32-bit pixels out. ReadIcon checks that the
 * whole directory is present, has ReadEntry validate each entry's header against the file, and
 * falls back to the first entry when none qualifies. Offsets in an entry count from its own image
 * data, so the final copy adds the entry's place in the file to them.
 */
#include "foundation/images/icon_reader.h"

#include <algorithm>
#include <cstring>

namespace {

inline constexpr std::size_t kDirectorySize = 6;
inline constexpr std::size_t kEntrySize = 16;
inline constexpr std::size_t kInfoHeaderSize = 40;

// What an entry's image data says of itself.
struct IconEntry {
  std::size_t dataOffset = 0;
  std::size_t dataSize = 0;
  int width = 0;
  int height = 0;  // of the picture: half the header's, which counts the mask too
  int bits = 0;
  std::size_t pixelsOffset = 0;  // from the start of the image data
};

std::optional<IconEntry> ReadEntry(const ByteReader& file, std::size_t index) {
  // Entry 2 starts at 6 + 2 * 16 = 38.
  const std::size_t at = kDirectorySize + index * kEntrySize;
  IconEntry entry;
  entry.dataSize = file.U32(at + 8);
  entry.dataOffset = file.U32(at + 12);
  // At least 40 bytes of data must exist, which keeps the fixed header reads below inside the
  // span.
  if (!file.Has(entry.dataOffset, entry.dataSize) || entry.dataSize < kInfoHeaderSize) return std::nullopt;
  const ByteReader data(file.bytes().subspan(entry.dataOffset, entry.dataSize));
  const std::size_t headerSize = data.U32(0);
  const auto width = static_cast<std::int32_t>(data.U32(4));
  const auto height = static_cast<std::int32_t>(data.U32(8));
  entry.bits = data.U16(14);
  const std::size_t used = data.U32(32);
  if (headerSize < kInfoHeaderSize || headerSize > entry.dataSize) return std::nullopt;
  // A 32 × 32 picture has a header height of 64. Negative heights, and a height of 1, which halves
  // to 0, are refused here.
  if (!IsSanePictureSize(width, height / 2)) return std::nullopt;
  entry.width = width;
  entry.height = height / 2;
  std::size_t colours = 0;
  // A stated colour count wins; otherwise low depths imply a full table. With 8 bits, none stated
  // and a 40-byte header, pixels start at 40 + 256 * 4 = 1064.
  if (used != 0) {
    colours = used;
  } else if (entry.bits == 1 || entry.bits == 4 || entry.bits == 8) {
    colours = std::size_t{1} << entry.bits;
  }
  if (colours > 256 && entry.bits <= 8) return std::nullopt;
  entry.pixelsOffset = headerSize + std::min<std::size_t>(colours, 1u << 16) * 4;
  return entry;
}

}  // namespace

std::optional<ReadPicture> ReadIcon(std::span<const std::uint8_t> bytes, int wantedWidth) {
  const ByteReader file(bytes);
  if (!file.Has(0, kDirectorySize)) return std::nullopt;
  const std::size_t count = file.U16(4);
  if (count == 0 || !file.Has(kDirectorySize, count * kEntrySize)) return std::nullopt;

  std::optional<IconEntry> chosen;
  for (std::size_t i = 0; i < count; ++i) {
    const auto entry = ReadEntry(file, i);
    if (!entry || entry->width > wantedWidth || entry->bits > 32) continue;
    if (!chosen || entry->width > chosen->width || entry->bits > chosen->bits)
      chosen = entry;
  }
  // This fallback ignores the wanted width and the depth limit, but the entry must still pass
  // ReadEntry.
  if (!chosen) chosen = ReadEntry(file, 0);
  if (!chosen) return std::nullopt;

  ReadPicture picture;
  picture.width = chosen->width;
  picture.height = chosen->height;
  picture.hasAlpha = true;
  const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  picture.bgra.assign(pixels * 4, 0);
  if (chosen->bits == 32) {
    const std::size_t rows = pixels * 4;
    // The offset is compared first so that the unsigned subtraction cannot wrap.
    if (chosen->pixelsOffset > chosen->dataSize || rows > chosen->dataSize - chosen->pixelsOffset)
      return std::nullopt;
    std::memcpy(picture.bgra.data(), bytes.data() + chosen->dataOffset + chosen->pixelsOffset, rows);
  }
  return picture;
}
