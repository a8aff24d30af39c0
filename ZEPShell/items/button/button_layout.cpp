/*
 * Integer arithmetic ties a button's rectangle to its image and label. ButtonBounds sizes the
 * rectangle and PlaceButton splits a rectangle of that size again, so both need the same position,
 * image size and gaps for the label to get the room reserved for it.
 */
#include "items/button/button_layout.h"

// Adding 48, half the divisor, rounds to the nearest pixel: 120 DPI gives 408 / 96 = 4.
int ButtonGap(int dpi) { return (3 * dpi + 48) / 96; }

ButtonPlacement PlaceButton(const RECT& item, std::int32_t position, SIZE image, int gapX, int gapY) {
  const int width = item.right - item.left;
  const int height = item.bottom - item.top;
  ButtonPlacement place;
  switch (position) {
    case kButtonTextLeft:
      place.image = {item.right - image.cx, item.top + (height - image.cy) / 2};
      // With item.right at 110, an image 30 wide and a gap of 3, the image starts at 80 and the
      // label ends at 77.
      place.label = {item.left, item.top, item.right - gapX - image.cx, item.bottom};
      place.alignment = DT_RIGHT;
      break;
    case kButtonTextTop:
      place.image = {item.left + (width - image.cx) / 2, item.bottom - image.cy};
      place.label = {item.left, item.top, item.right, item.bottom - gapY - image.cy};
      place.alignment = DT_CENTER;
      break;
    case kButtonTextRight:
      place.image = {item.left, item.top + (height - image.cy) / 2};
      place.label = {item.left + gapX + image.cx, item.top, item.right, item.bottom};
      place.alignment = DT_LEFT;
      break;
    default:
      place.image = {item.left + (width - image.cx) / 2, item.top};
      place.label = {item.left, item.top + gapY + image.cy, item.right, item.bottom};
      place.alignment = DT_CENTER;
      break;
  }
  return place;
}

RECT ButtonBounds(POINT topLeft, SIZE image, bool withLabel, SIZE text, std::int32_t position, int gapX, int gapY) {
  RECT bounds{topLeft.x, topLeft.y, topLeft.x + image.cx, topLeft.y + image.cy};
  if (!withLabel) return bounds;
  if (position == kButtonTextLeft || position == kButtonTextRight) {
    bounds.right += gapX + text.cx;
    // Text shorter than the image leaves the height alone.
    if (text.cy > bounds.bottom - bounds.top) bounds.bottom = bounds.top + text.cy;
  } else {
    bounds.bottom += gapY + 2 * text.cy;
    if (text.cx > bounds.right - bounds.left) bounds.right = bounds.left + text.cx;
  }
  return bounds;
}
