// The bounds every decoder holds to before it allocates: nothing read from a file may make the
// layer allocate without limit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ce::imaging {

inline constexpr std::uint32_t kMaxImageSide = 16384;
// 16 megapixels (4096 x 4096): 64 MiB of 32-bit pixels.
inline constexpr std::uint64_t kMaxImagePixels = 16ull * 1024 * 1024;
// Encoded input read into memory: a 16-megapixel 32-bit BMP and room for its headers.
inline constexpr std::size_t kMaxEncodedBytes = 80u * 1024 * 1024;

inline constexpr bool DimensionsAllowed(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

}  // namespace ce::imaging
