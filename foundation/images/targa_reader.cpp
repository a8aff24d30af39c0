#include "foundation/images/targa_reader.h"

#include <algorithm>

namespace {

inline constexpr std::size_t kHeaderSize = 18;
inline constexpr int kTopLeftOrigin = 0x20;

bool IsUncompressed(int type) { return type == 1 || type == 2 || type == 3; }
bool IsRunLength(int type) { return type == 9 || type == 10 || type == 11; }

// The most pixels `bytes` of pixel data could hold: run-length packets of 128 pixels, plus one
// packet's worth so that a cut file still reads, its missing pixels black. A tiny file declaring
// a huge picture is refused before anything is allocated.
std::size_t MostPixelsIn(std::size_t bytes, std::size_t bytesPerPixel) {
  constexpr std::size_t kPacketPixels = 128;
  return (bytes / (1 + bytesPerPixel) + 1) * kPacketPixels;
}

// Puts one file pixel into the work buffer as blue, green, red, alpha.
void Store(std::uint8_t* out, const std::uint8_t* in, std::size_t bytesPerPixel) {
  out[0] = in[0];
  out[1] = in[1];
  out[2] = in[2];
  out[3] = bytesPerPixel == 4 ? in[3] : 255;
}

}  // namespace

std::optional<ReadPicture> ReadTarga(std::span<const std::uint8_t> file) {
  const ByteReader reader(file);
  if (!reader.Has(0, kHeaderSize)) return std::nullopt;
  const std::size_t idLength = reader.U8(0);
  const int type = reader.U8(2);
  const std::size_t mapLength = reader.U16(5);
  const std::size_t mapEntryBits = reader.U8(7);
  const int width = reader.U16(12);
  const int height = reader.U16(14);
  const int bits = reader.U8(16);
  const int descriptor = reader.U8(17);

  if (!IsUncompressed(type) && !IsRunLength(type)) return std::nullopt;
  if (bits != 24 && bits != 32) return std::nullopt;
  if (mapLength > 256 || !IsSanePictureSize(width, height)) return std::nullopt;

  std::size_t offset = kHeaderSize + idLength + (mapLength * mapEntryBits + 7) / 8;
  if (offset > file.size()) return std::nullopt;

  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const std::size_t size = static_cast<std::size_t>(bits / 8);
  if (count > MostPixelsIn(file.size() - offset, size)) return std::nullopt;

  ReadPicture picture;
  picture.width = width;
  picture.height = height;
  picture.hasAlpha = bits == 32;
  picture.bgra.assign(count * 4, 0);

  std::size_t done = 0;
  if (IsUncompressed(type)) {
    for (; done < count && reader.Has(offset, size); ++done, offset += size)
      Store(&picture.bgra[done * 4], &file[offset], size);
  } else {
    while (done < count && reader.Has(offset, 1)) {
      const int packet = reader.U8(offset++);
      const std::size_t run = static_cast<std::size_t>(packet & 0x7F) + 1;
      if (packet & 0x80) {
        if (!reader.Has(offset, size)) break;
        for (std::size_t i = 0; i < run && done < count; ++i, ++done) Store(&picture.bgra[done * 4], &file[offset], size);
        offset += size;
      } else {
        for (std::size_t i = 0; i < run && reader.Has(offset, size); ++i, offset += size) {
          if (done < count) Store(&picture.bgra[done++ * 4], &file[offset], size);
        }
      }
    }
  }

  // File rows run from the bottom unless the descriptor says top-left.
  if (descriptor & kTopLeftOrigin) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
      std::swap_ranges(picture.bgra.begin() + static_cast<std::ptrdiff_t>(top * row),
                       picture.bgra.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                       picture.bgra.begin() + static_cast<std::ptrdiff_t>(bottom * row));
  }
  return picture;
}
