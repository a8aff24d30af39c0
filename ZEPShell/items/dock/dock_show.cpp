// Showing and hiding a dock: the remembered state, and the effect that slides or fades the dock's
// look (its background with the children drawn on it) over the page.
#include <algorithm>

#include "engine/effects/dock_animation.h"
#include "engine/effects/dock_effect.h"
#include "engine/items/dock_services.h"
#include "engine/items/dock_visibility.h"
#include "engine/shell/shell_context.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/surfaces/surface.h"
#include "items/dock/dock.h"
#include "items/dock/dock_layout.h"

namespace {

// RGB565 magenta: the children drawn on it show where they cover the background.
constexpr WORD kKeyColour = 0xF81F;

// Widens the look's mask over what the children drew: where the scratch pixel O differs from the
// key K, a pixel equal to the look's P (or a look pixel equal to the key) is opaque; otherwise the
// grey level 255 × (O − K) / (P − K), a negative level counting as opaque.
void WidenMask(PixelSurface* look, PixelSurface* mask, PixelSurface* scratch) {
  PixelBuffer colours{}, greys{}, drawn{};
  if (!PixelSurfaceLockPixels(look, &colours)) return;
  if (!PixelSurfaceLockPixels(mask, &greys)) {
    PixelSurfaceUnlockPixels(look);
    return;
  }
  if (PixelSurfaceLockPixels(scratch, &drawn)) {
    const int width = std::min({colours.width, greys.width, drawn.width});
    const int height = std::min({colours.height, greys.height, drawn.height});
    for (int y = 0; y < height; ++y) {
      const WORD* p = reinterpret_cast<const WORD*>(reinterpret_cast<const char*>(colours.pixels) + y * colours.pitch);
      WORD* m = reinterpret_cast<WORD*>(reinterpret_cast<char*>(greys.pixels) + y * greys.pitch);
      const WORD* o = reinterpret_cast<const WORD*>(reinterpret_cast<const char*>(drawn.pixels) + y * drawn.pitch);
      for (int x = 0; x < width; ++x) {
        if (o[x] == kKeyColour) continue;
        if (o[x] == p[x] || p[x] == kKeyColour) {
          m[x] = 0xFFFF;
          continue;
        }
        const double level = 255.0 * (static_cast<double>(o[x]) - kKeyColour) / (static_cast<double>(p[x]) - kKeyColour);
        const int v = level < 0 ? 255 : std::min(255, static_cast<int>(level));
        m[x] |= RasterGreyOfLevel(v);
      }
    }
    PixelSurfaceUnlockPixels(scratch);
  }
  PixelSurfaceUnlockPixels(mask);
  PixelSurfaceUnlockPixels(look);
}

}  // namespace

bool Dock::InFront() const {
  const HWND window = GetMainWindow();
  return window && GetForegroundWindow() == window;
}

void Dock::SetVisible(bool show) {
  dock_visibility::Set(VisibilityKey(), show);
  // Out of sight the dock only follows the state: it holds its pictures exactly while shown.
  if (!InFront()) {
    if (show != visible) show ? Reload() : Unload();
    visible = show;
    return;
  }
  if (show == visible) return;
  // Effect ids beyond the known ones animate nothing.
  if (effect < 1 || effect > 6) {
    show ? Reload() : Unload();
    visible = show;
    Invalidate();
    return;
  }
  RunEffect(show);
}

void Dock::RunEffect(bool show) {
  DockServices& services = Services();
  services.SetAnimating(this);
  Reload();
  const auto kind = static_cast<DockEffect>(effect);
  AlphaImage look;
  BuildLook(look, show && kind == DockEffect::Fade);
  if (!show) Unload();
  RECT area{};
  GetBounds(area);
  if (kind == DockEffect::Fade) {
    if (show) {
      FadeDockIn(area, &look, speed);
    } else {
      FadeDockOut(area, speed);
    }
  } else if (const auto slide = DockSlideFor(kind, EdgeOf(alignment), show)) {
    if (show) {
      SlideDockIn(area, &look, slide->code, slide->docked, speed);
    } else {
      SlideDockOut(area, &look, slide->code, slide->docked, speed);
    }
  }
  look.Free();
  services.SetAnimating(nullptr);
  visible = show;
  Invalidate();
}

void Dock::DrawChildrenOnto(AlphaImage& look) {
  if (HDC dc = look.GetDC()) {
    Surface surface(dc, RECT{0, 0, look.Width(), look.Height()});
    group_.showNotifiers = Services().ShowNotifiers();
    group_.Paint(&surface, false);
    look.ReleaseDC(dc);
  }
}

void Dock::BuildLook(AlphaImage& look, bool fadeIn) {
  if (!background.IsLoaded()) return;
  const int w = background.Width();
  const int h = background.Height();
  if (fadeIn) {
    // No mask: what lies under the dock now, the background over it, the children over that.
    look.Create(w, h);
    RECT area{};
    GetBounds(area);
    POINT origin{area.left, area.top};
    if (const HWND window = GetMainWindow()) ClientToScreen(window, &origin);
    if (HDC dc = look.GetDC()) {
      const foundation::ScreenDC screen;
      if (screen.get()) BitBlt(dc, 0, 0, w, h, screen.get(), origin.x, origin.y, SRCCOPY);
      look.ReleaseDC(dc);
    }
    RasterContext context{};
    RasterInit(&context, look.GetSurface(false));
    background.Draw(&context, 0, 0);
    DrawChildrenOnto(look);
    return;
  }
  look.CopyFrom(background);
  if (!look.GetSurface(true)) look.FillMask(255);
  DrawChildrenOnto(look);
  AlphaImage scratch;
  scratch.Create(w, h);
  if (!scratch.IsLoaded()) return;
  {
    RasterContext context{};
    RasterInit(&context, scratch.GetSurface(false));
    RasterClear(&context, kKeyColour);
  }
  DrawChildrenOnto(scratch);
  WidenMask(look.GetSurface(false), look.GetSurface(true), scratch.GetSurface(false));
}
