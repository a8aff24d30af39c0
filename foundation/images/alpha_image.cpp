/*
 * Keeps a picture as a colour surface and an optional mask, and picks the kind of blit by which of
 * the two exist. Load decodes the file into a temporary DibImage and converts it once, so drawing
 * never goes back to the file. Load, Create and CopyFrom free both surfaces before they set a new
 * colour surface, so a mask of the old picture cannot stay behind. Without a colour surface,
 * drawing and filling do nothing.
 */
#include "foundation/images/alpha_image.h"

#include "foundation/images/dib_image.h"
#include "foundation/images/surface_conversion.h"

namespace {

// A copy of `source` with its keyed pixels left out; null without a source.
PixelSurfacePtr CopySurface(PixelSurface* source) {
  if (!source) return nullptr;
  PixelSurfacePtr copy(PixelSurfaceCreate(PixelSurfaceGetWidth(source), PixelSurfaceGetHeight(source)));
  if (!copy) return nullptr;
  RasterContext context{};
  RasterInit(&context, copy.get());
  RasterBlit(&context, 0, 0, source, nullptr);
  return copy;
}

}  // namespace

void AlphaImage::Load(LPCWSTR path, LPCWSTR fallback) {
  Free();
  DibImage image;
  image.Load(path);
  if (!image.IsLoaded() && fallback) image.Load(fallback);
  color_ = ConvertImageToSurfaces(image, mask_);
}

void AlphaImage::Draw(RasterContext* context, int x, int y, const RECT* source) const {
  if (!color_ || !context) return;
  if (mask_) {
    RasterBlitMasked(context, x, y, color_.get(), mask_.get(), source);
  } else {
    RasterBlit(context, x, y, color_.get(), source);
  }
}

void AlphaImage::Free() {
  mask_.reset();
  color_.reset();
}

void AlphaImage::FreeMask() { mask_.reset(); }

void AlphaImage::FillMask(int level) {
  // The old mask goes first: if the new one cannot be made, the image has no mask and Draw uses
  // the plain blit.
  mask_.reset();
  if (!color_) return;
  mask_.reset(PixelSurfaceCreate(Width(), Height()));
  if (!mask_) return;
  RasterContext context{};
  RasterInit(&context, mask_.get());
  RasterClear(&context, RasterGreyOfLevel(level));
}

void AlphaImage::Create(int width, int height) {
  Free();
  color_.reset(PixelSurfaceCreate(width, height));
}

void AlphaImage::Fill(COLORREF color) {
  if (!color_) return;
  RasterContext context{};
  RasterInit(&context, color_.get());
  RasterFillRectCoords(&context, 0, 0, Width(), Height(), Rgb565Of(color));
}

void AlphaImage::CopyFrom(const AlphaImage& other) {
  // Copying from itself would free the surfaces before they are read.
  if (this == &other) return;
  Free();
  color_ = CopySurface(other.color_.get());
  if (color_) mask_ = CopySurface(other.mask_.get());
}

HDC AlphaImage::GetDC() { return color_ ? PixelSurfaceGetDC(color_.get()) : nullptr; }

void AlphaImage::ReleaseDC(HDC dc) {
  if (color_ && dc) PixelSurfaceReleaseDC(color_.get(), dc);
}
