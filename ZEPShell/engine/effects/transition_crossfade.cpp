// The crossfade: the new page blended over a capture of the screen with a rising weight.
#include <algorithm>

#include "engine/effects/page_transition.h"
#include "engine/effects/screen_effects.h"
#include "engine/effects/transition_frame.h"
#include "engine/shell/shell_context.h"

namespace {

// Another program in front ends the fade: its frames would only be refused.
bool MainWindowLostTheFront() {
  const HWND main = GetMainWindow();
  return main && GetForegroundWindow() != main;
}

}  // namespace

void TransitionCrossfade(PixelSurface* newPage, int top, int height) {
  DisplaySurface* display = EnsureDisplay();
  if (!display) return;
  const PixelSurfacePtr capture = CaptureScreen();
  const PixelSurfacePtr newCopy = CopyPagePicture(newPage);
  if (!capture || !newCopy) return;

  const int step = std::max(1, (GetScreenMetrics().dpiX + 6) * 8 / 96);
  const RECT rows{0, top, display->Width(), top + height};
  for (int level = 1; level < 255; level += step) {
    if (MainWindowLostTheFront()) break;
    const DisplayFrame frame(*display);
    if (!frame) continue;
    RasterBlit(display, 0, 0, capture.get(), nullptr);
    RasterBlitAlpha(display, 0, top, newCopy.get(), &rows, RasterGreyOfLevel(level));
  }

  const DisplayFrame last(*display);
  if (last) RasterBlit(display, 0, top, newCopy.get(), &rows);
}
