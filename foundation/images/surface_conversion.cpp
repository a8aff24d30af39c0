/*
 * Draws the picture into a colour surface through GDI, then writes its alpha, pixel by pixel, into
 * a second surface of the same size.
 */
#include "foundation/images/surface_conversion.h"

PixelSurfacePtr ConvertImageToSurfaces(const DibImage& image, PixelSurfacePtr& mask) {
  // Cleared first, so a mask from an earlier call does not survive an early return.
  mask.reset();
  if (!image.IsLoaded()) return nullptr;
  const int width = image.Width();
  const int height = image.Height();
  PixelSurfacePtr color(PixelSurfaceCreate(width, height));
  if (!color) return nullptr;
  if (HDC dc = PixelSurfaceGetDC(color.get())) {
    image.Draw(dc, 0, 0, false);
    PixelSurfaceReleaseDC(color.get(), dc);
  }

  if (!image.hasAlpha) {
    PixelSurfaceSetColourKey(color.get(), PIXEL_COLOUR_KEY);
    return color;
  }
  PixelSurfacePtr grey(PixelSurfaceCreate(width, height));
  PixelBuffer pixels{};
  // Without a usable mask surface the colour surface is still returned, and `mask` stays null.
  if (!grey || !PixelSurfaceLockPixels(grey.get(), &pixels)) return color;
  for (int y = 0; y < height; ++y) {
    // The pitch counts bytes, so the row is found before the cast to 16-bit pixels.
    WORD* row = reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(pixels.pixels) + static_cast<std::ptrdiff_t>(y) * pixels.pitch);
    for (int x = 0; x < width; ++x) row[x] = RasterGreyOfLevel(image.AlphaAt(x, y));
  }
  PixelSurfaceUnlockPixels(grey.get());
  mask = std::move(grey);
  return color;
}
