// A header that claims more than the file holds (its size, the pixel offset, the palette count)
// is refused rather than trusted. Alpha comes only from a 32-bit file whose alpha bytes are not
// all zero: most writers leave them zero and mean opaque.
#include "imaging/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "ce/imaging.h"
#include "imaging/image_limits.h"

namespace ce::imaging {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::array<std::uint32_t, 6> kHeaderSizes{12, 40, 52, 56, 108, 124};

// Reads little-endian without a bounds check, so callers must have made sure that the bytes exist.
std::uint16_t U16(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}
// Each byte is widened before its shift, because a byte promoted to int could run into the sign
// bit when shifted by 24.
std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8) |
         (static_cast<std::uint32_t>(d[at + 2]) << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// One colour channel of a 16- or 32-bit pixel, scaled to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;

  // The mask 0x7C00 gives shift 10 and max 31. A zero mask leaves max at 0, which Read takes as an
  // absent channel.
  static Channel FromMask(std::uint32_t mask) {
    Channel c;
    if (mask == 0) return c;
    c.mask = mask;
    c.shift = std::countr_zero(mask);
    c.max = mask >> c.shift;
    return c;
  }
  std::uint32_t Read(std::uint32_t pixel) const {
    if (max == 0) return 0;
    // Adding half of max rounds to nearest: 16 of 31 becomes (4080 + 15) / 31 = 132, and 31
    // becomes 255. A wide mask times 255 does not fit 32 bits, hence the 64-bit product.
    return static_cast<std::uint32_t>((std::uint64_t{(pixel & mask) >> shift} * 255 + max / 2) / max);
  }
};

// Holds the header fields in one form for all header sizes. Height is kept as a positive number,
// with its sign moved to top_down.
struct Header {
  std::uint32_t header_size = 0;
  std::uint32_t offset = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool top_down = false;
  std::uint32_t bits = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t colours_used = 0;
  std::int32_t x_ppm = 0;
  std::int32_t y_ppm = 0;
  std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha
  std::uint32_t palette_start = 0;
  std::uint32_t palette_entry = 4;
};

std::optional<Header> ReadHeader(std::span<const std::uint8_t> d) {
  // These 26 bytes cover every field of the smallest header, so the reads in that branch need no
  // further check.
  if (d.size() < kFileHeaderSize + kCoreHeaderSize) return std::nullopt;
  Header h;
  const std::uint32_t file_size = U32(d, 2);
  h.offset = U32(d, 10);
  h.header_size = U32(d, 14);
  // Comes before the sum below, which cannot overflow once the size is one of the listed values.
  if (std::find(kHeaderSizes.begin(), kHeaderSizes.end(), h.header_size) == kHeaderSizes.end()) return std::nullopt;
  if (kFileHeaderSize + h.header_size > d.size()) return std::nullopt;
  // A stated file size of zero is accepted as not given; extra bytes after the stated size are
  // accepted too.
  if (file_size != 0 && file_size > d.size()) return std::nullopt;
  std::uint32_t planes = 0;
  if (h.header_size == kCoreHeaderSize) {
    h.width = U16(d, 18);
    h.height = U16(d, 20);
    planes = U16(d, 22);
    h.bits = U16(d, 24);
    // Core headers have three-byte palette entries, the others four.
    h.palette_entry = 3;
  } else {
    h.width = static_cast<std::int32_t>(U32(d, 18));
    h.height = static_cast<std::int32_t>(U32(d, 22));
    planes = U16(d, 26);
    h.bits = U16(d, 28);
    h.compression = U32(d, 30);
    h.x_ppm = static_cast<std::int32_t>(U32(d, 38));
    h.y_ppm = static_cast<std::int32_t>(U32(d, 42));
    h.colours_used = U32(d, 46);
  }
  if (planes != 1) return std::nullopt;
  h.top_down = h.height < 0;
  // The height is 64 bits wide, so even the smallest 32-bit value can be negated without overflow.
  h.height = h.height < 0 ? -h.height : h.height;
  h.palette_start = kFileHeaderSize + h.header_size;

  switch (h.bits) {
    case 1: case 4: case 8: case 24:
      if (h.compression != kBiRgb) return std::nullopt;
      break;
    case 16:
      // The default is five bits per colour; bit-field masks replace it below.
      h.masks = {0x7C00, 0x03E0, 0x001F, 0};
      break;
    case 32:
      h.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
      break;
    default:
      return std::nullopt;
  }
  if (h.compression == kBiBitfields) {
    if (h.bits != 16 && h.bits != 32) return std::nullopt;
    // A plain info header has the three masks after it; later headers hold them (and alpha) inside.
    const std::uint32_t at = kFileHeaderSize + kInfoHeaderSize;
    // The masks take 12 bytes after the 40-byte header, so the palette can start at 14 + 40 + 12 =
    // 66 at the earliest.
    if (h.header_size == kInfoHeaderSize) h.palette_start += 12;
    if (h.palette_start > d.size() || at + 12 > d.size()) return std::nullopt;
    h.masks = {U32(d, at), U32(d, at + 4), U32(d, at + 8), 0};
    // From 56 bytes on the header includes a fourth mask; for smaller ones alpha stays absent.
    if (h.header_size >= 56) h.masks[3] = U32(d, at + 12);
  } else if (h.compression != kBiRgb) {
    return std::nullopt;
  }
  // ReadPalette subtracts palette_start from offset, and this check keeps that from wrapping.
  if (h.offset < h.palette_start || h.offset > d.size()) return std::nullopt;
  return h;
}

// The colour table, checked to lie between the header and the pixels.
std::optional<std::array<std::uint32_t, 256>> ReadPalette(std::span<const std::uint8_t> d, const Header& h) {
  std::array<std::uint32_t, 256> palette;
  // Pixels may use an index beyond the stored entries; those come out opaque black.
  palette.fill(Argb(255, 0, 0, 0));
  // With pixels at 1078 and a palette at 54, four-byte entries leave room for 256.
  const std::uint32_t room = (h.offset - h.palette_start) / h.palette_entry;
  // Applies to 16-, 24- and 32-bit files as well, although their palette is not used.
  if (h.colours_used > room) return std::nullopt;
  if (h.bits > 8) return palette;
  const std::uint32_t most = 1u << h.bits;
  if (h.colours_used > most) return std::nullopt;
  // Zero colours means a full table, cut to the room there is: an 8-bit file with space for 16
  // entries gets 16.
  const std::uint32_t count = h.colours_used ? h.colours_used : std::min(most, room);
  if (count == 0) return std::nullopt;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = h.palette_start + std::size_t{i} * h.palette_entry;
    // Entries are stored as blue, green, red; a fourth byte is ignored.
    palette[i] = Argb(255, d[at + 2], d[at + 1], d[at]);
  }
  return palette;
}

void ReadIndexedRow(const std::uint8_t* src, std::span<std::uint32_t> row, std::uint32_t bits,
                    const std::array<std::uint32_t, 256>& palette) {
  const std::uint32_t per_byte = 8 / bits, mask = (1u << bits) - 1;
  for (std::size_t x = 0; x < row.size(); ++x) {
    // The leftmost pixel sits in the highest bits: with 4 bits the shifts are 4 and 0, with 1 bit
    // they run from 7 down to 0.
    const std::uint32_t shift = 8 - bits * (static_cast<std::uint32_t>(x % per_byte) + 1);
    row[x] = palette[(src[x / per_byte] >> shift) & mask];
  }
}

// Returns whether any alpha value was not zero.
bool ReadMaskedRow(const std::uint8_t* src, std::span<std::uint32_t> row, std::uint32_t bits,
                   const std::array<Channel, 4>& channels) {
  bool alpha_seen = false;
  const std::size_t step = bits / 8;
  for (std::size_t x = 0; x < row.size(); ++x, src += step) {
    const std::uint32_t pixel = bits == 16 ? static_cast<std::uint32_t>(src[0] | (src[1] << 8))
                                           : static_cast<std::uint32_t>(src[0] | (src[1] << 8) | (src[2] << 16) |
                                                                        (static_cast<std::uint32_t>(src[3]) << 24));
    const std::uint32_t a = channels[3].Read(pixel);
    alpha_seen |= a != 0;
    row[x] = Argb(a, channels[0].Read(pixel), channels[1].Read(pixel), channels[2].Read(pixel));
  }
  return alpha_seen;
}

void ReadRgbRow(const std::uint8_t* src, std::span<std::uint32_t> row) {
  for (std::size_t x = 0; x < row.size(); ++x, src += 3) row[x] = Argb(255, src[2], src[1], src[0]);
}

}  // namespace

// Looks at the signature alone. DecodeBmp does not repeat this check.
bool LooksLikeBmp(std::span<const std::uint8_t> data) {
  return data.size() >= 2 && data[0] == 'B' && data[1] == 'M';
}

// Checks header, dimensions, palette and data size in that order before it allocates any pixels,
// then converts the rows and settles alpha at the end.
DecodeResult DecodeBmp(std::span<const std::uint8_t> data) {
  const auto header = ReadHeader(data);
  if (!header || header->width <= 0 || header->height <= 0) return DecodeResult::Fail(DecodeError::kMalformed);
  const Header& h = *header;
  if (!DimensionsAllowed(static_cast<std::uint64_t>(h.width), static_cast<std::uint64_t>(h.height)))
    return DecodeResult::Fail(DecodeError::kTooLarge);
  const auto palette = ReadPalette(data, h);
  if (!palette) return DecodeResult::Fail(DecodeError::kMalformed);
  const auto width = static_cast<std::uint32_t>(h.width), height = static_cast<std::uint32_t>(h.height);
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which take 16 bytes.
  const std::uint64_t stride = (std::uint64_t{width} * h.bits + 31) / 32 * 4;
  // Every row must be present, the last one with its padding too. A short file that claims a big
  // picture therefore fails before memory is requested.
  if (h.offset + stride * height > data.size()) return DecodeResult::Fail(DecodeError::kMalformed);

  Picture picture;
  picture.format = ImageFormatBMP;
  if (!AllocatePixels(picture, width, height, 0)) return DecodeResult::Fail(DecodeError::kOutOfMemory);
  const std::array<Channel, 4> channels{Channel::FromMask(h.masks[0]), Channel::FromMask(h.masks[1]),
                                        Channel::FromMask(h.masks[2]), Channel::FromMask(h.masks[3])};
  bool alpha_seen = false;
  for (std::uint32_t y = 0; y < height; ++y) {
    // Files are stored bottom row first unless top_down is set, so with a height of 3 the top row
    // is stored row 2.
    const std::uint32_t stored = h.top_down ? y : height - 1 - y;
    const std::uint8_t* src = data.data() + h.offset + stride * stored;
    const auto row = picture.Row(y);
    if (h.bits <= 8)
      ReadIndexedRow(src, row, h.bits, *palette);
    else if (h.bits == 24)
      ReadRgbRow(src, row);
    else
      alpha_seen |= ReadMaskedRow(src, row, h.bits, channels);
  }
  // Can only be decided after the last row, since one nonzero alpha anywhere makes the whole
  // picture use alpha.
  picture.has_alpha = h.bits == 32 && alpha_seen;
  // Masked rows may have been stored with alpha 0 and would be fully transparent without this.
  // Indexed rows already have alpha 255.
  if (!picture.has_alpha && h.bits >= 16)
    for (auto& p : picture.pixels) p |= 0xFF000000u;
  if (h.x_ppm > 0 && h.y_ppm > 0) {
    // Converts pixels per metre to dots per inch, so 2835 gives about 72. Unless both values are
    // positive, the picture keeps the resolution it had.
    picture.xdpi = h.x_ppm * 0.0254;
    picture.ydpi = h.y_ppm * 0.0254;
    picture.real_dpi = true;
  }
  // Runs last so that it works on the final alpha values.
  NoteTranslucency(picture);
  return DecodeResult::Success(std::move(picture));
}

}  // namespace ce::imaging
