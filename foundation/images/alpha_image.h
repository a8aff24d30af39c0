// AlphaImage: a picture prepared for the display kit, an RGB565 colour surface and optionally a
// grey mask of its opacity. Converted once at load; every draw is a kit blit without GDI.
#pragma once

#include <ce/display_kit.h>
#include <windows.h>

class AlphaImage {
 public:
  AlphaImage() = default;
  AlphaImage(const AlphaImage&) = delete;
  AlphaImage& operator=(const AlphaImage&) = delete;
  ~AlphaImage() = default;

  // Loads `path`, or `fallback` when that gives no picture; empty when neither does.
  void Load(LPCWSTR path, LPCWSTR fallback = nullptr);
  // Blits the image (or the `source` part of it; null = the whole image, which is all a caller
  // without source rectangles passes) to (x, y): through the mask, else with the colour key.
  void Draw(RasterContext* context, int x, int y, const RECT* source = nullptr) const;

  int Width() const { return color_ ? PixelSurfaceGetWidth(color_.get()) : 0; }
  int Height() const { return color_ ? PixelSurfaceGetHeight(color_.get()) : 0; }
  bool IsLoaded() const { return color_ != nullptr; }
  PixelSurface* GetSurface(bool mask) const { return mask ? mask_.get() : color_.get(); }

  void Free();
  // From then on drawn by the plain blit.
  void FreeMask();
  // A new mask of one grey level (0 invisible, 255 opaque) over the whole image.
  void FillMask(int level);
  // One new colour surface of that size: no colour key, no mask.
  void Create(int width, int height);
  void Fill(COLORREF color);
  // Copies of the other's surfaces; the other's keyed pixels are not copied and the copy has no key.
  void CopyFrom(const AlphaImage& other);

  // GDI drawing into the colour surface between the two.
  HDC GetDC();
  void ReleaseDC(HDC dc);

 private:
  PixelSurfacePtr color_;
  PixelSurfacePtr mask_;
};
