// A decoded picture: 32-bit ARGB pixels (0xAARRGGBB in memory order B, G, R, A), not
// premultiplied, rows from the top without padding.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ce/com.h"

namespace ce::imaging {

struct Picture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint32_t> pixels;
  // The file can carry transparency (an alpha channel, a transparent colour).
  bool has_alpha = false;
  // Some pixel is neither opaque nor fully transparent.
  bool translucent = false;
  bool grey = false;
  GUID format = GUID_NULL;
  double xdpi = 96.0;
  double ydpi = 96.0;
  bool real_dpi = false;

  std::span<std::uint32_t> Row(std::uint32_t y) { return {pixels.data() + std::size_t{y} * width, width}; }
  std::span<const std::uint32_t> Row(std::uint32_t y) const {
    return {pixels.data() + std::size_t{y} * width, width};
  }
};

inline constexpr std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

enum class DecodeError { kUnknownFormat, kMalformed, kTooLarge, kOutOfMemory };

// A picture or why there is none.
struct DecodeResult {
  std::optional<Picture> picture;
  DecodeError error = DecodeError::kMalformed;

  static DecodeResult Success(Picture picture) { return {std::move(picture), DecodeError{}}; }
  static DecodeResult Fail(DecodeError e) { return {std::nullopt, e}; }
};

// Allocates the pixels of a picture whose dimensions were checked against the limits.
bool AllocatePixels(Picture& picture, std::uint32_t width, std::uint32_t height, std::uint32_t fill);
// Sets `translucent` from the pixels of a picture that has alpha.
void NoteTranslucency(Picture& picture);

}  // namespace ce::imaging
