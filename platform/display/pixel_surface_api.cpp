// The surface operations of the kit's API over PixelSurface.
#include "ce/display_kit.h"
#include "ce/errors.h"
#include "display/pixel_surface.h"

extern "C" {

// Ownership passes to the caller, who ends it with PixelSurfaceDestroy. Null means failure, with
// the last error set by Create.
PixelSurface* PixelSurfaceCreate(int width, int height) {
  return PixelSurface::Create(width, height).release();
}

// A null buffer still yields a surface, one without pixels; null comes back only when a given
// buffer is refused.
PixelSurface* PixelSurfaceWrap(const PixelBuffer* buffer) { return PixelSurface::Wrap(buffer).release(); }

BOOL PixelSurfaceSetBuffer(PixelSurface* surface, const PixelBuffer* buffer) {
  if (surface == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return surface->SetBuffer(buffer) ? TRUE : FALSE;
}

// The temporary owner deletes the surface on return, and null does nothing. Wrapped pixels stay
// with their owner.
void PixelSurfaceDestroy(PixelSurface* surface) { std::unique_ptr<PixelSurface> owned(surface); }

// The result 0 also stands for a wrapper that has no pixels at present.
int PixelSurfaceGetWidth(const PixelSurface* surface) { return surface != nullptr ? surface->width() : 0; }

int PixelSurfaceGetHeight(const PixelSurface* surface) { return surface != nullptr ? surface->height() : 0; }

BOOL PixelSurfaceLockPixels(PixelSurface* surface, PixelBuffer* pixels) {
  if (surface == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return surface->Lock(pixels) ? TRUE : FALSE;
}

// Locking keeps no count, so there is nothing to balance here.
void PixelSurfaceUnlockPixels(PixelSurface* surface) {
  if (surface != nullptr) surface->Unlock();
}

HDC PixelSurfaceGetDC(PixelSurface* surface) {
  if (surface == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return surface->GetDC();
}

BOOL PixelSurfaceReleaseDC(PixelSurface* surface, HDC dc) {
  if (surface == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return surface->ReleaseDC(dc) ? TRUE : FALSE;
}

// Key 0 is a real key that leaves out black; having no key is a separate state.
void PixelSurfaceSetColourKey(PixelSurface* surface, WORD key) {
  if (surface != nullptr) surface->set_colour_key(key);
}

void PixelSurfaceClearColourKey(PixelSurface* surface) {
  if (surface != nullptr) surface->set_colour_key(std::nullopt);
}

// A null key only asks whether one is set. On FALSE, *key is untouched and no last error is set.
BOOL PixelSurfaceGetColourKey(const PixelSurface* surface, WORD* key) {
  if (surface == nullptr || !surface->colour_key()) return FALSE;
  if (key != nullptr) *key = *surface->colour_key();
  return TRUE;
}

}  // extern "C"
