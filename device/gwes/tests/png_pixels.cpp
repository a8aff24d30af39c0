/*
 * Decodes a PNG through libpng's simplified API into one packed integer per pixel, row after row,
 * and gives nullopt when the header or the pixel data cannot be read.
 */
#include "png_pixels.h"

#include <png.h>

namespace ce::gwes::testing {

std::optional<Picture> ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Must be set before the buffer is sized, because PNG_IMAGE_SIZE depends on it: three bytes a
  // pixel here.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return std::nullopt;
  Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (std::size_t i = 0; i < picture.rgb.size(); ++i)
    picture.rgb[i] = (std::uint32_t{bytes[i * 3]} << 16) | (std::uint32_t{bytes[i * 3 + 1]} << 8) | bytes[i * 3 + 2];
  return picture;
}

}  // namespace ce::gwes::testing
