// The "PocketPlus" meter skin: one picture holding, from its bottom edge up, the empty meter and
// its alpha mask side by side, the full meter and its mask, one unused row, and a map of marker
// pixels that place the text (blue) and the bar (red: horizontal, green: vertical). Reading it is
// a plain function of the picture's pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <windows.h>

// A picture's pixels as colours, rows from the top.
struct SkinPixels {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;

  COLORREF At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// The meter a skin holds: both pictures with their alpha (rows from the top) and the rectangles
// its markers give; a rectangle's right and bottom are its last marker pixel, not one past it.
struct PocketPlusSkin {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> full;
  std::vector<BYTE> fullAlpha;
  std::vector<COLORREF> empty;
  std::vector<BYTE> emptyAlpha;
  RECT textRect{0, 0, 0, 0};
  RECT barRect{0, 0, 0, 0};
  // Set by the first red or green marker; none when the skin has no bar marker.
  std::optional<std::int32_t> direction;

  bool HasPictures() const { return width > 0 && height > 0; }
};

// A picture too small to hold a meter (or whose pixels do not fill it) gives an empty skin
// without a pixel read.
PocketPlusSkin ReadPocketPlusSkin(const SkinPixels& picture);
