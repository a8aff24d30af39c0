/*
 * Creates the display and its back buffer wrapper, then runs each frame: Lock points the wrapper
 * and the rasterizer at the acquired pixels, and Unlock presents them and detaches both.
 */
#include "foundation/surfaces/display_surface.h"

#include <new>

std::unique_ptr<DisplaySurface> CreateDisplaySurface(HWND window, const DisplayParams& params) {
  std::unique_ptr<DisplaySurface> surface(new (std::nothrow) DisplaySurface());
  if (!surface) return nullptr;
  RasterInit(surface.get(), nullptr);
  surface->params_ = params;
  surface->backBuffer_.reset(PixelSurfaceWrap(nullptr));
  surface->display_.reset(DisplayCreate(window, &surface->params_));
  if (!surface->display_ || !surface->backBuffer_) return nullptr;
  // Read back so that Width() and Height() give the values in force, not those asked for.
  DisplayGetParams(surface->display_.get(), &surface->params_);
  return surface;
}

DisplaySurface::~DisplaySurface() {
  // Members would otherwise be destroyed in reverse order of declaration, the wrapper before the
  // display.
  display_.reset();
  backBuffer_.reset();
}

PixelSurface* DisplaySurface::Lock() {
  const PixelBuffer* pixels = nullptr;
  if (DisplayAcquireBackBuffer(display_.get())) pixels = DisplayGetBackBuffer(display_.get());
  if (!pixels || !PixelSurfaceSetBuffer(backBuffer_.get(), pixels)) return nullptr;
  RasterSetTarget(this, backBuffer_.get());
  return backBuffer_.get();
}

void DisplaySurface::Unlock(const RECT* dirty) {
  if (dirty) DisplaySetPresentRect(display_.get(), dirty);
  DisplayPresent(display_.get());
  // Drops the pixel pointer after the present; the next Lock sets a new one.
  PixelSurfaceSetBuffer(backBuffer_.get(), nullptr);
  RasterSetTarget(this, nullptr);
}
