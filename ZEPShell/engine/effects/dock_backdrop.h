// What the dock effects share: where the main window and the dock are on the screen, and a
// capture of the screen with the dock taken out of it.
#pragma once

#include <windows.h>

#include <ce/display_kit.h>

struct DockPlacement {
  RECT window;  // the main window's screen rectangle
  RECT dock;    // the dock's screen rectangle
};

DockPlacement PlaceDock(const RECT& rect);

// `capture` with the dock's area repainted from the page without the dock.
void RemoveDockFromCapture(PixelSurface* capture, const RECT& rect, const DockPlacement& placement);
