// The screen as the device's settings describe it: size, DPI and orientation. The stored width
// and height are the unrotated panel's; a rotation of 90 or 270 degrees swaps them.
#pragma once

#include "ce/window.h"

namespace ce::gwes {

struct DisplayConfig {
  int panel_width = 480;
  int panel_height = 640;
  int dpi = 192;
  DWORD orientation = DMDO_0;

  int Width() const { return Swapped() ? panel_height : panel_width; }
  int Height() const { return Swapped() ? panel_width : panel_height; }
  bool Swapped() const { return orientation == DMDO_90 || orientation == DMDO_270; }
};

DisplayConfig ReadDisplayConfig();
bool WriteOrientation(DWORD orientation);

// Pixels at the screen's DPI for a length designed at 96 DPI.
int ScaleForDpi(int pixels_at_96);
// The screen less the task bar band at the top (26 pixels at 96 DPI) and the menu bar band at
// the bottom (26 pixels at 96 DPI), in screen coordinates.
RECT WorkArea();

}  // namespace ce::gwes
