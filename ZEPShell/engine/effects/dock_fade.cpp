// The dock fades: the dock blended over one capture of the page with a level that rises (show) or
// falls (hide) by the step count per frame.
#include <algorithm>

#include "engine/effects/dock_animation.h"
#include "engine/effects/dock_backdrop.h"
#include "engine/effects/screen_effects.h"
#include "engine/effects/transition_frame.h"
#include "foundation/handles/gdi_handles.h"

namespace {

// The screen's pixels under the dock: the dock as it looks now.
PixelSurfacePtr CopyScreenUnder(const RECT& dock) {
  const int width = dock.right - dock.left;
  const int height = dock.bottom - dock.top;
  if (width < 1 || height < 1) return nullptr;
  PixelSurfacePtr copy(PixelSurfaceCreate(width, height));
  if (!copy) return nullptr;
  const foundation::ScreenDC screen;
  if (HDC dc = PixelSurfaceGetDC(copy.get())) {
    if (screen.get()) BitBlt(dc, 0, 0, width, height, screen.get(), dock.left, dock.top, SRCCOPY);
    PixelSurfaceReleaseDC(copy.get(), dc);
  }
  return copy;
}

// The level's rise per frame: at least 1, and a script's speed beyond the last level is one step.
int LevelStep(int steps) { return std::clamp(steps, 1, 255); }

}  // namespace

void FadeDockOut(RECT rect, int steps) {
  DisplaySurface* display = EnsureDisplay();
  if (!display) return;
  const DockPlacement placement = PlaceDock(rect);
  const PixelSurfacePtr dock = CopyScreenUnder(placement.dock);
  const PixelSurfacePtr capture = CaptureScreen();
  if (!dock || !capture) return;
  RemoveDockFromCapture(capture.get(), rect, placement);

  for (int level = 1; level < 255; level += LevelStep(steps)) {
    const DisplayFrame frame(*display);
    if (!frame) continue;
    RasterBlit(display, 0, 0, capture.get(), nullptr);
    RasterBlitAlpha(display, placement.dock.left, placement.dock.top, dock.get(), nullptr,
                    RasterGreyOfLevel(255 - level));
  }
  const DisplayFrame last(*display);
  if (last) RasterBlit(display, 0, 0, capture.get(), nullptr);
}

void FadeDockIn(RECT rect, AlphaImage* look, int steps) {
  DisplaySurface* display = EnsureDisplay();
  if (!display) return;
  const DockPlacement placement = PlaceDock(rect);
  const PixelSurfacePtr capture = CaptureScreen();
  if (!capture) return;
  PixelSurface* colour = look ? look->GetSurface(false) : nullptr;

  for (int level = 1; level < 255; level += LevelStep(steps)) {
    const DisplayFrame frame(*display);
    if (!frame) continue;
    RasterBlit(display, 0, 0, capture.get(), nullptr);
    if (colour) {
      RasterBlitAlpha(display, placement.dock.left, placement.dock.top, colour, nullptr, RasterGreyOfLevel(level));
    }
  }
  const DisplayFrame last(*display);
  if (!last) return;
  RasterBlit(display, 0, 0, capture.get(), nullptr);
  if (colour) RasterBlit(display, placement.dock.left, placement.dock.top, colour, nullptr);
}
