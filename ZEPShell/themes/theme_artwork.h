// The default themes' pictures: drawn here at the pixel size they are shown at, so that each
// screen size gets sharp edges, and stored as 32-bit Targa files that keep their alpha.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

#include "themes/theme_sources.h"

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgra;  // rows from the top
};

// The clear edge round a tile's ground, as a fraction of its size.
inline constexpr double kTileEdge = 0.02;
// The whole pixels of clear or blended edge on each side of a tile of `size` pixels: where its
// ground begins to show in its own colour.
inline int TileEdgePixels(int size) {
  const double edge = kTileEdge * size;
  const int whole = static_cast<int>(edge);
  return edge > whole ? whole + 1 : whole;
}

// A rounded tile in `tile` with the glyph in `ink` on it.
Picture DrawTile(Glyph glyph, int size, COLORREF tile, COLORREF ink);
// The glyph alone on a clear ground, its ink at `alpha`.
Picture DrawGlyph(Glyph glyph, int size, COLORREF ink, std::uint8_t alpha);
// A plain block, or a rounded one, of one colour.
Picture DrawBlock(int width, int height, COLORREF color, std::uint8_t alpha, bool rounded);

// Writes the picture as an uncompressed Targa file at the device path; false when it cannot.
bool WriteTarga(const std::u16string& path, const Picture& picture);
