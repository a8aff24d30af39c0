/*
 * Holds the display object and tab bar callbacks in function-local statics, which are built on
 * first use. Captures go through EnsureDisplay, so they create the display when needed and take
 * its size.
 */
#include "engine/effects/screen_effects.h"

#include <memory>
#include <utility>

#include "engine/shell/shell_context.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/system/display.h"

namespace {

std::unique_ptr<DisplaySurface>& Display() {
  static std::unique_ptr<DisplaySurface> display;
  return display;
}

TabBarAccess& TabBar() {
  static TabBarAccess access;
  return access;
}

// Anything outside the range from 90 to 270 counts as unrotated.
int DisplayOrientationForKit() {
  const int orientation = GetDisplayOrientation();
  return orientation >= DISPLAY_ORIENTATION_90 && orientation <= DISPLAY_ORIENTATION_270 ? orientation
                                                                                         : DISPLAY_ORIENTATION_0;
}

}  // namespace

DisplaySurface* EnsureDisplay() {
  if (!Display()) {
    const DisplayParams params{0, 0, DisplayOrientationForKit(), DISPLAY_SWAP_DISCARD};
    Display() = CreateDisplaySurface(GetMainWindow(), params);
  }
  return Display().get();
}

// Pointers obtained from EnsureDisplay earlier are invalid after this.
void ReleaseDisplay() { Display().reset(); }

PixelSurfacePtr CaptureScreen() {
  DisplaySurface* display = EnsureDisplay();
  if (!display) return nullptr;
  PixelSurfacePtr capture(PixelSurfaceCreate(display->Width(), display->Height()));
  if (!capture) return nullptr;
  const foundation::ScreenDC screen;
  // If no device context can be had, the surface is still returned, but without the screen's
  // pixels.
  if (HDC dc = PixelSurfaceGetDC(capture.get())) {
    if (screen.get()) BitBlt(dc, 0, 0, display->Width(), display->Height(), screen.get(), 0, 0, SRCCOPY);
    PixelSurfaceReleaseDC(capture.get(), dc);
  }
  return capture;
}

// Replaces all three callbacks at once.
void SetTabBarAccess(TabBarAccess access) { TabBar() = std::move(access); }

// A callback that was not set counts as "not shown", so nothing empty is ever called.
bool IsTabBarShown(bool forCurrentPage) {
  const TabBarAccess& access = TabBar();
  if (!access.displayTabBar || !access.displayTabBar()) return false;
  if (!forCurrentPage) return true;
  return access.currentPageShowsTabs && access.currentPageShowsTabs();
}

void DrawTabBarOntoPicture(PixelSurface* picture) {
  if (picture && IsTabBarShown(true) && TabBar().drawOnto) TabBar().drawOnto(picture);
}
