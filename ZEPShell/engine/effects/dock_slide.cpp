// The dock slides: the dock's look moves by distance / steps pixels per frame over one capture of
// the screen, cut off where it passes its limits (the main window, or the dock's own rectangle
// when it wipes in place).
#include <algorithm>
#include <climits>

#include "engine/effects/dock_animation.h"
#include "engine/effects/dock_backdrop.h"
#include "engine/effects/dock_effect.h"
#include "engine/effects/screen_effects.h"
#include "engine/effects/transition_frame.h"

namespace {

// Which end of the limits cuts off a vertical slide. The sideways plans set none, so their look is
// drawn whole.
enum class Crop { None, AtLimitTop, AtLimitBottom };

// Where the look is at offset e: start + e * (dx, dy), no lower than maxY.
struct SlidePlan {
  // Pixels to travel. Offsets run from 1 up to, but not including, this value, so 0 means no
  // moving frames.
  int distance = 0;
  POINT start{};
  int dx = 0;
  int dy = 0;
  int maxY = INT_MAX;
  Crop crop = Crop::None;
};

// Starts from the dock's resting place. A docked slide runs on to the side of the display or of
// the main window, an undocked one only by the dock's own width or height.
SlidePlan PlanSlideOut(const RECT& r, const DockPlacement& p, int displayWidth, int code, bool docked) {
  const RECT& d = p.dock;
  switch (code) {
    case kDockSlideLeft:
      return {docked ? r.right : r.right - r.left, {d.left, d.top}, -1, 0};
    case kDockSlideRight:
      return {docked ? displayWidth - r.left : r.right - r.left, {d.left, d.top}, 1, 0};
    case kDockSlideUp:
      return {docked ? d.bottom - p.window.top : r.bottom - r.top, {d.left, d.top}, 0, -1, INT_MAX, Crop::AtLimitTop};
    case kDockSlideDown:
      return {docked ? p.window.bottom - r.top : r.bottom - r.top, {d.left, d.top}, 0, 1, INT_MAX,
              Crop::AtLimitBottom};
    // An unknown code leaves the distance at 0, so Slide goes straight to its last frame.
    default:
      return {};
  }
}

// The docked plans start outside the display or main window, and start plus distance is the
// resting place.
SlidePlan PlanSlideIn(const DockPlacement& p, const RECT& limits, int displayWidth, int code, bool docked) {
  const RECT& d = p.dock;
  switch (code) {
    case kDockSlideLeft:
      return {docked ? displayWidth - d.left : d.right - d.left, {displayWidth, d.top}, -1, 0};
    case kDockSlideRight:
      return {docked ? d.right : d.right - d.left, {d.left - d.right, d.top}, 1, 0};
    case kDockSlideUp:
      return {docked ? p.window.bottom - d.top : d.bottom - d.top, {d.left, limits.bottom}, 0, -1, INT_MAX,
              Crop::AtLimitBottom};
    case kDockSlideDown: {
      // Docked, the start is one dock height above the window: for a dock from 20 to 60 and a
      // window top of 0, the distance is 60 and the start is -40.
      const int distance = docked ? d.bottom - p.window.top : d.bottom - d.top;
      return {distance, {d.left, d.top - distance}, 0, 1, d.top, Crop::AtLimitTop};
    }
    default:
      return {};
  }
}

void DrawLookAt(RasterContext* context, const AlphaImage& look, const SlidePlan& plan, const RECT& limits, int e) {
  int x = plan.start.x + e * plan.dx;
  int y = std::min(plan.start.y + e * plan.dy, plan.maxY);
  RECT source{0, 0, look.Width(), look.Height()};
  if (plan.crop == Crop::AtLimitTop && y < limits.top) {
    // With y at 10 and the limit at 26, the first 16 rows are skipped and row 16 lands at 26.
    source.top = limits.top - y;
    y = limits.top;
  } else if (plan.crop == Crop::AtLimitBottom && y + look.Height() > limits.bottom) {
    source.bottom = limits.bottom - y;
  }
  // A look cut away completely has an empty source and is not drawn.
  if (source.top < source.bottom) look.Draw(context, x, y, &source);
}

void Slide(const RECT& rect, AlphaImage* look, int code, bool docked, int steps, bool show) {
  DisplaySurface* display = EnsureDisplay();
  if (!display) return;
  const DockPlacement placement = PlaceDock(rect);
  // Must come before the first frame, because afterwards the screen shows the effect itself.
  const PixelSurfacePtr capture = CaptureScreen();
  if (!capture) return;
  if (!show) RemoveDockFromCapture(capture.get(), rect, placement);

  const RECT& limits = docked ? placement.window : placement.dock;
  const SlidePlan plan = show ? PlanSlideIn(placement, limits, display->Width(), code, docked)
                              : PlanSlideOut(rect, placement, display->Width(), code, docked);
  // Truncated, but at least one pixel, so the loop always advances even when steps exceeds the
  // distance.
  const int step = std::max(1, static_cast<int>(plan.distance / static_cast<double>(std::max(1, steps))));
  for (int e = 1; e < plan.distance; e += step) {
    const DisplayFrame frame(*display);
    // A refused frame is dropped, not retried; the offset still moves on.
    if (!frame) continue;
    RasterBlit(display, 0, 0, capture.get(), nullptr);
    if (look) DrawLookAt(display, *look, plan, limits, e);
  }

  // The loop stops short of the full distance, so this frame sets the exact end state.
  const DisplayFrame last(*display);
  if (!last) return;
  RasterBlit(display, 0, 0, capture.get(), nullptr);
  if (show && look) look->Draw(display, placement.dock.left, placement.dock.top);
}

}  // namespace

void SlideDockIn(RECT rect, AlphaImage* look, int code, bool docked, int steps) {
  Slide(rect, look, code, docked, steps, true);
}

void SlideDockOut(RECT rect, AlphaImage* look, int code, bool docked, int steps) {
  Slide(rect, look, code, docked, steps, false);
}
