/*
 * Cuts a skin picture into the full and empty meter with their masks, then scans the marker map
 * for the two rectangles and the bar's direction. All positions follow from the picture's width
 * and height alone. The size checks must stay ahead of the copying and scanning, because
 * SkinPixels::At does not check its index.
 */
#include "info/meter/meter_skin.h"

#include "info/meter/meter_kinds.h"

namespace {

constexpr COLORREF kTextMarker = RGB(0, 0, 255);
constexpr COLORREF kHorizontalMarker = RGB(255, 0, 0);
constexpr COLORREF kVerticalMarker = RGB(0, 255, 0);

// The meter's picture whose top row is `top` of the skin, and its mask beside it.
void CopyBlock(const SkinPixels& picture, int top, int width, int height, std::vector<COLORREF>& colours,
               std::vector<BYTE>& alpha) {
  colours.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  alpha.reserve(colours.capacity());
  for (int y = top; y < top + height; ++y) {
    for (int x = 0; x < width; ++x) {
      colours.push_back(picture.At(x, y));
      // The mask lies one meter width to the right, and its red channel is taken as the alpha.
      alpha.push_back(GetRValue(picture.At(x + width, y)));
    }
  }
}

// The first marker sets all four sides, later ones move only right and bottom. This relies on the
// row by row scan: markers at (2, 1) and (30, 8) give {2, 1, 30, 8}.
void Extend(RECT& rect, bool& started, int x, int y) {
  if (!started) {
    rect = RECT{x, y, x, y};
    started = true;
  } else {
    rect.right = x;
    rect.bottom = y;
  }
}

}  // namespace

PocketPlusSkin ReadPocketPlusSkin(const SkinPixels& picture) {
  PocketPlusSkin skin;
  // An 80 by 31 picture holds a 40 by 10 meter, with the map at row 0, the full meter at 11 and
  // the empty one at 21. Rows left over by the division lie above the map.
  const int width = picture.width / 2;
  const int height = (picture.height - 1) / 3;
  if (width <= 0 || height <= 0) return skin;
  if (picture.pixels.size() < static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    return skin;
  skin.width = width;
  skin.height = height;
  const int emptyTop = picture.height - height;
  const int fullTop = emptyTop - height;
  const int mapTop = fullTop - 1 - height;
  CopyBlock(picture, emptyTop, width, height, skin.empty, skin.emptyAlpha);
  CopyBlock(picture, fullTop, width, height, skin.full, skin.fullAlpha);

  bool textStarted = false;
  bool barStarted = false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF colour = picture.At(x, mapTop + y);
      if (colour == kTextMarker) {
        Extend(skin.textRect, textStarted, x, y);
      } else if (colour == kHorizontalMarker || colour == kVerticalMarker) {
        if (!barStarted) skin.direction = colour == kHorizontalMarker ? kMeterHorizontal : kMeterVertical;
        Extend(skin.barRect, barStarted, x, y);
      }
    }
  }
  return skin;
}
