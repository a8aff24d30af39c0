// Where a button's image and label sit inside its rectangle, and how large the rectangle grows
// for its label: plain geometry, shared by layout, drawing and the hit rule.
#pragma once

#include <cstdint>

#include <windows.h>

// Where the label sits relative to the image, as the ".item" file stores it.
enum ButtonTextPosition : std::int32_t {
  kButtonTextLeft = 0,
  kButtonTextTop = 1,
  kButtonTextRight = 2,
  kButtonTextBottom = 3,
};

struct ButtonPlacement {
  POINT image{0, 0};
  RECT label{0, 0, 0, 0};
  UINT alignment = 0;  // DT_RIGHT, DT_CENTER or DT_LEFT
};

// The gap between image and label: 3 pixels at 96 DPI.
int ButtonGap(int dpi);

// Image and label places in `item` for an image of `image` size; an unknown position places as
// the bottom one.
ButtonPlacement PlaceButton(const RECT& item, std::int32_t position, SIZE image, int gapX, int gapY);

// The rectangle at `topLeft` for the image, grown for a label of `text` size when `withLabel`:
// beside the image by the gap and its width, above or below by the gap and two lines.
RECT ButtonBounds(POINT topLeft, SIZE image, bool withLabel, SIZE text, std::int32_t position, int gapX, int gapY);
