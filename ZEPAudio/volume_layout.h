// Where the volume window's parts lie on a screen of a given size and density: the title band,
// the arrow, the Vibrate and Silent buttons and the slider. A plain function of the sizes, so the
// painting and the pen agree on one set of rectangles.
#pragma once

#include <windows.h>

struct VolumeLayoutInput {
  int width = 0;
  int height = 0;
  int dpiX = 96;
  int dpiY = 96;
  int mode = 0;
  bool phone = false;
  SIZE arrow{};        // the arrow picture of the mode; 0 x 0 when there is none
  SIZE button{};       // the button picture
  int slideWidth = 0;  // the slide-on picture's width
  RECT previousArrow{};  // kept in Call mode, which has no arrow
};

struct VolumeLayout {
  RECT title{};
  RECT arrow{};     // also the arrow's hit area; off the screen when there is none
  bool arrowShown = false;
  bool arrowIsPicture = false;  // else the text ">" or "<"
  bool buttonsShown = false;
  RECT vibrate{};
  RECT silent{};
  RECT slider{};
};

// Whether the pen at `p` is on `rect` (its right and bottom edges outside).
inline bool Hits(const RECT& rect, POINT p) {
  return p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom;
}

// The length of 26 pixels of a 96 DPI screen at `dpi`.
int ScaledBand(int dpi);
VolumeLayout LayOutVolume(const VolumeLayoutInput& input);
