// libpng's simplified reader keeps its longjmp inside the library (png_safe_execute), so a
// malformed or truncated file comes back as a failed call with nothing of ours skipped.
#include "imaging/png_decoder.h"

#include <png.h>

#include <algorithm>
#include <array>

#include "ce/imaging.h"
#include "imaging/image_limits.h"

namespace ce::imaging {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Frees libpng's reader state on every path out.
class PngImage {
 public:
  PngImage() { image_.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image_); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  png_image* get() { return &image_; }

 private:
  png_image image_{};
};

}  // namespace

bool LooksLikePng(std::span<const std::uint8_t> data) {
  return data.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), data.begin());
}

DecodeResult DecodePng(std::span<const std::uint8_t> data) {
  PngImage png;
  png_image* image = png.get();
  if (!png_image_begin_read_from_memory(image, data.data(), data.size()))
    return DecodeResult::Fail(DecodeError::kMalformed);
  if (image->width == 0 || image->height == 0) return DecodeResult::Fail(DecodeError::kMalformed);
  if (!DimensionsAllowed(image->width, image->height)) return DecodeResult::Fail(DecodeError::kTooLarge);

  Picture picture;
  picture.format = ImageFormatPNG;
  picture.has_alpha = (image->format & PNG_FORMAT_FLAG_ALPHA) != 0;
  picture.grey = (image->format & PNG_FORMAT_FLAG_COLOR) == 0;
  if (!AllocatePixels(picture, image->width, image->height, 0)) return DecodeResult::Fail(DecodeError::kOutOfMemory);
  // BGRA bytes are 0xAARRGGBB words on this little-endian host.
  image->format = PNG_FORMAT_BGRA;
  if (!png_image_finish_read(image, nullptr, picture.pixels.data(), static_cast<png_int_32>(image->width * 4),
                             nullptr))
    return DecodeResult::Fail(DecodeError::kMalformed);
  NoteTranslucency(picture);
  return DecodeResult::Success(std::move(picture));
}

}  // namespace ce::imaging
