/*
 * Reads the screen's DPI on first use, keeps it for the life of the program and scales lengths by
 * it.
 */
#include "themes/screen_scale.h"

#include <windows.h>

#include "foundation/handles/gdi_handles.h"

namespace zepskins {
namespace {

struct Dpi {
  int x = 96;
  int y = 96;
  bool read = false;
};

Dpi& ScreenDpi() {
  static Dpi dpi;
  return dpi;
}

}  // namespace

void InitScreenScale() {
  Dpi& dpi = ScreenDpi();
  if (dpi.read) return;
  const foundation::ScreenDC screen;
  // Without a screen context both values stay at 96, and the read still counts as done, so it is
  // not tried again.
  if (screen.get()) {
    dpi.x = GetDeviceCaps(screen.get(), LOGPIXELSX);
    dpi.y = GetDeviceCaps(screen.get(), LOGPIXELSY);
  }
  dpi.read = true;
}

int ScaleX(int pixels) {
  InitScreenScale();
  return foundation::ScalePixels(pixels, ScreenDpi().x);
}

int ScaleY(int pixels) {
  InitScreenScale();
  return foundation::ScalePixels(pixels, ScreenDpi().y);
}

}  // namespace zepskins
