// Records are walked one by one up to the first image, so later frames (and their damage) are
// never read. Screen pixels the first frame does not cover stay transparent.
#include "imaging/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "ce/imaging.h"
#include "imaging/image_limits.h"

namespace ce::imaging {
namespace {

struct MemoryReader {
  std::span<const std::uint8_t> data;
  std::size_t position = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int count) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)),
                                              reader->data.size() - reader->position);
  std::memcpy(buffer, reader->data.data() + reader->position, n);
  reader->position += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// Reads one extension; a graphic control block before the image sets (or clears) the
// transparent index. False when the data is damaged.
bool ReadExtension(GifFileType* gif, std::optional<int>& transparent) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
  if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
    GraphicsControlBlock control{};
    if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
      transparent = control.TransparentColor == NO_TRANSPARENT_COLOR ? std::nullopt
                                                                     : std::optional<int>(control.TransparentColor);
  }
  while (block)
    if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
  return true;
}

// Rows in the order an interlaced image stores them: every 8th from 0, every 8th from 4, every
// 4th from 2, every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  constexpr int kStart[] = {0, 4, 2, 1};
  constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
  return order;
}

// Nothing when the frame is read.
std::optional<DecodeError> ReadImage(GifFileType* gif, std::optional<int> transparent, Picture& picture) {
  if (DGifGetImageDesc(gif) != GIF_OK) return DecodeError::kMalformed;
  const GifImageDesc& desc = gif->Image;
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!map || map->ColorCount <= 0 || desc.Width <= 0 || desc.Height <= 0) return DecodeError::kMalformed;
  if (!DimensionsAllowed(static_cast<std::uint64_t>(desc.Width), static_cast<std::uint64_t>(desc.Height)))
    return DecodeError::kTooLarge;

  std::vector<std::uint32_t> palette(256, Argb(255, 0, 0, 0));
  for (int i = 0; i < std::min(map->ColorCount, 256); ++i)
    palette[i] = Argb(255, map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
  if (transparent && *transparent < 256) {
    palette[*transparent] = 0;
    picture.has_alpha = true;
  }
  // Part of the frame may lie off the screen: those pixels are decoded and dropped.
  const int left = desc.Left, top = desc.Top;
  const bool covers = left == 0 && top == 0 && desc.Width >= static_cast<int>(picture.width) &&
                      desc.Height >= static_cast<int>(picture.height);
  if (!covers) picture.has_alpha = true;

  std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
  for (const int y : RowOrder(desc.Height, desc.Interlace)) {
    if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK) return DecodeError::kMalformed;
    const long long screen_y = static_cast<long long>(top) + y;
    if (screen_y >= picture.height) continue;
    auto row = picture.Row(static_cast<std::uint32_t>(screen_y));
    for (int x = 0; x < desc.Width; ++x) {
      const long long screen_x = static_cast<long long>(left) + x;
      if (screen_x >= picture.width) break;
      row[static_cast<std::size_t>(screen_x)] = palette[line[static_cast<std::size_t>(x)]];
    }
  }
  return std::nullopt;
}

// The most screen pixels a file of `bytes` could fill: an LZW code of 12 bits stands for at most
// 4096 pixels. A few bytes declaring a huge screen are refused before it is allocated.
bool ScreenFitsFile(std::uint64_t pixels, std::size_t bytes) {
  constexpr std::uint64_t kMostPixelsPerCode = 4096;
  constexpr std::uint64_t kCodeBits = 12;
  return pixels <= (static_cast<std::uint64_t>(bytes) * 8 / kCodeBits + 1) * kMostPixelsPerCode;
}

}  // namespace

bool LooksLikeGif(std::span<const std::uint8_t> data) {
  return data.size() >= 6 && std::memcmp(data.data(), "GIF", 3) == 0 &&
         (std::memcmp(data.data() + 3, "87a", 3) == 0 || std::memcmp(data.data() + 3, "89a", 3) == 0);
}

DecodeResult DecodeGif(std::span<const std::uint8_t> data) {
  MemoryReader reader{data};
  int error = 0;
  GifFile gif(DGifOpen(&reader, ReadFromMemory, &error));
  if (!gif) return DecodeResult::Fail(DecodeError::kMalformed);
  if (gif->SWidth <= 0 || gif->SHeight <= 0) return DecodeResult::Fail(DecodeError::kMalformed);
  const auto width = static_cast<std::uint32_t>(gif->SWidth), height = static_cast<std::uint32_t>(gif->SHeight);
  if (!DimensionsAllowed(width, height) || !ScreenFitsFile(std::uint64_t{width} * height, data.size()))
    return DecodeResult::Fail(DecodeError::kTooLarge);

  Picture picture;
  picture.format = ImageFormatGIF;
  if (!AllocatePixels(picture, width, height, 0)) return DecodeResult::Fail(DecodeError::kOutOfMemory);
  std::optional<int> transparent;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &record) != GIF_OK) return DecodeResult::Fail(DecodeError::kMalformed);
    if (record == IMAGE_DESC_RECORD_TYPE) {
      if (const auto error = ReadImage(gif.get(), transparent, picture)) return DecodeResult::Fail(*error);
      NoteTranslucency(picture);
      return DecodeResult::Success(std::move(picture));
    }
    if (record != EXTENSION_RECORD_TYPE) return DecodeResult::Fail(DecodeError::kMalformed);
    if (!ReadExtension(gif.get(), transparent)) return DecodeResult::Fail(DecodeError::kMalformed);
  }
}

}  // namespace ce::imaging
