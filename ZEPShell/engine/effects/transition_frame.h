// What every transition frame is made of: one lock of the display, the drawing, one present; and
// the rows of a page copy that a frame draws.
#pragma once

#include <ce/display_kit.h>

#include "foundation/surfaces/display_surface.h"

// One frame on the display: locked for its lifetime and presented whole when it ends. A frame
// whose lock yields no back buffer draws nothing and presents nothing.
class DisplayFrame {
 public:
  explicit DisplayFrame(DisplaySurface& display) : display_(display), target_(display.Lock()) {}
  ~DisplayFrame() {
    if (target_) display_.Unlock();
  }
  DisplayFrame(const DisplayFrame&) = delete;
  DisplayFrame& operator=(const DisplayFrame&) = delete;

  explicit operator bool() const { return target_ != nullptr; }

 private:
  DisplaySurface& display_;
  PixelSurface* target_;
};

// A copy of a page picture for one transition, the tab bar drawn onto it when the current page
// shows it; null when no surface can be had.
PixelSurfacePtr CopyPagePicture(PixelSurface* picture);

// Rows [from, to) of `copy`, full width, drawn at (x, y); nothing when the range is empty.
void DrawRows(RasterContext* context, PixelSurface* copy, int from, int to, int x, int y);
// The rows above `top`, in place (none when top is 0).
void DrawTopBand(RasterContext* context, PixelSurface* copy, int top);
// The rows from `bottom` down, in place (none when bottom is the copy's height).
void DrawBottomBand(RasterContext* context, PixelSurface* copy, int bottom);
