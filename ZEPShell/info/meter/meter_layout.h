// Where a meter's parts go, as plain functions of its fields: the ZEP 1.x item's size and where
// its picture and text lines stand, and the part of a bar picture that the percent shows.
#pragma once

#include <cstdint>
#include <optional>

#include <windows.h>

// The space between picture and text: 3 pixels at 96 DPI, scaled and rounded.
int MeterGap(int dpi);

// The ZEP 1.x item's size: the text lines (the second may be absent) beside, above or below the
// picture, and never smaller than the picture.
SIZE Zep1Extent(SIZE line1, SIZE line2, bool hasLine2, SIZE picture, std::int32_t position, int dpiX, int dpiY);

struct Zep1Placement {
  POINT picture{0, 0};
  // The first line's band; the second line's is the same moved down by one line height.
  RECT band{0, 0, 0, 0};
  UINT alignment = DT_LEFT;
};

// Where the picture and the first text band of a ZEP 1.x meter go in its rectangle; `lineHeight`
// is the font's height of "W". A single line beside or below the picture is centred in two line
// heights; above it, it keeps its one.
Zep1Placement PlaceZep1(const RECT& item, SIZE picture, int lineHeight, std::int32_t position, bool hasLine2, int dpiX,
                        int dpiY);

// One blit of a bar picture: the destination (x, y, width, height) and the source's top left.
struct BarPart {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int sourceX = 0;
  int sourceY = 0;
};

struct BarGeometry {
  RECT item{0, 0, 0, 0};
  RECT bar{0, 0, 0, 0};
  std::int32_t percent = 0;
  std::int32_t direction = 0;  // 0 horizontal, anything else vertical
  bool pocketPlus = false;     // the empty part drawn over the full meter; else the filled part
  bool opposite = false;       // Enhanced: filled from the right, or from the top
  bool chargingPicture = false;  // Enhanced: drawn from the charging picture, one column further in
  SIZE source{0, 0};           // the picture the part is taken from
  int backgroundHeight = 0;    // Enhanced, vertical: the background's height
};

// The part of the bar to draw, cut to what lies inside its source picture; none when nothing does.
std::optional<BarPart> BarPartOf(const BarGeometry& g);
