// The display kit: 16-bit RGB565 pixel surfaces, the rasterizer that blits and fills into them
// without GDI, and the full-screen display whose back buffer the foreground window draws straight
// into. Screen effects, transitions, clock hands and skinned full-screen windows draw through it.
#pragma once

#include <memory>

#include "ce/types.h"

// The colour key of pictures without a mask: magenta (0xFF00FF) in RGB565.
inline constexpr WORD PIXEL_COLOUR_KEY = 0xF81F;

// Display orientations, as the screen's rotation index (0, 90, 180, 270 degrees).
inline constexpr int DISPLAY_ORIENTATION_0 = 0;
inline constexpr int DISPLAY_ORIENTATION_90 = 1;
inline constexpr int DISPLAY_ORIENTATION_180 = 2;
inline constexpr int DISPLAY_ORIENTATION_270 = 3;

// Swap effects. 0 asks for the kit's default, the discarding swap: the back buffer's content is
// undefined after a present. The copying swap keeps it.
inline constexpr int DISPLAY_SWAP_DEFAULT = 0;
inline constexpr int DISPLAY_SWAP_DISCARD = 1;
inline constexpr int DISPLAY_SWAP_COPY = 2;

// RGB565 pixels, rows from the top; pitch in bytes from one row to the next.
struct PixelBuffer {
  WORD* pixels;
  int width;
  int height;
  int pitch;
};

// A surface of the kit: pixels it owns (PixelSurfaceCreate) or a wrapper over pixels someone else
// owns (PixelSurfaceWrap), with an optional colour key.
struct PixelSurface;

// The rasterizer's state: where blits and fills go and the rectangle they are clipped to (in the
// target's coordinates). A plain record the caller keeps; it owns nothing.
struct RasterContext {
  PixelSurface* target;
  RECT clip;
};

// What a full-screen display is asked for and what it gives: width and height 0 ask for the
// screen's size.
struct DisplayParams {
  int width;
  int height;
  int orientation;
  int swap_effect;
};

struct DisplayDevice;

extern "C" {

// Surfaces. Create gives a new black surface with no colour key; NULL with
// ERROR_INVALID_PARAMETER for a size below 1 or too large, ERROR_NOT_ENOUGH_MEMORY when the
// pixels cannot be had. Destroy frees the surface and, for a created one, its pixels.
PixelSurface* PixelSurfaceCreate(int width, int height);
PixelSurface* PixelSurfaceWrap(const PixelBuffer* buffer);  // NULL buffer: no pixels yet
BOOL PixelSurfaceSetBuffer(PixelSurface* surface, const PixelBuffer* buffer);  // NULL: detach
void PixelSurfaceDestroy(PixelSurface* surface);
int PixelSurfaceGetWidth(const PixelSurface* surface);
int PixelSurfaceGetHeight(const PixelSurface* surface);

// The pixels for writing row by row from the top; FALSE when the surface has none.
BOOL PixelSurfaceLockPixels(PixelSurface* surface, PixelBuffer* pixels);
void PixelSurfaceUnlockPixels(PixelSurface* surface);

// A GDI context drawing straight into the surface's pixels; drawing done on it is in the surface
// when it is released. Needs a pitch that is a multiple of 4 bytes.
HDC PixelSurfaceGetDC(PixelSurface* surface);
BOOL PixelSurfaceReleaseDC(PixelSurface* surface, HDC dc);

// Blits from a surface with a colour key leave out its pixels of that value.
void PixelSurfaceSetColourKey(PixelSurface* surface, WORD key);
void PixelSurfaceClearColourKey(PixelSurface* surface);
BOOL PixelSurfaceGetColourKey(const PixelSurface* surface, WORD* key);

// The rasterizer. Every blit and fill is clipped to the context's clip rectangle, which is the
// whole target after RasterInit and RasterSetTarget. A NULL source rectangle is the whole source.
void RasterInit(RasterContext* context, PixelSurface* target);
void RasterSetTarget(RasterContext* context, PixelSurface* target);
void RasterSetClip(RasterContext* context, const RECT* clip);  // NULL: the whole target

// Copies the source (rectangle) to (x, y), leaving out pixels equal to the source's colour key.
void RasterBlit(RasterContext* context, int x, int y, PixelSurface* source, const RECT* source_rect);
// Blends each source pixel over the target by the grey level of the mask pixel at the same
// place (black transparent, white opaque); only where both the source and the mask have pixels.
void RasterBlitMasked(RasterContext* context, int x, int y, PixelSurface* source, PixelSurface* mask,
                      const RECT* source_rect);
// Blends the source over the target with one weight, given as an RGB565 grey (see
// RasterGreyOfLevel): the weight is ((grey >> 6) & 31) / 32. The source's colour key is left out.
void RasterBlitAlpha(RasterContext* context, int x, int y, PixelSurface* source, const RECT* source_rect,
                     WORD grey);
// Scales the source rectangle into the destination rectangle (nearest pixel), leaving out the
// source's colour key.
void RasterBlitStretched(RasterContext* context, const RECT* dest_rect, PixelSurface* source,
                         const RECT* source_rect);
// Draws the whole source turned by `angle` radians (counter-clockwise on the screen) about its
// centre pixel (width / 2, height / 2), which lands on (x, y); through the mask when one is given,
// else with the source's colour key.
void RasterBlitRotated(RasterContext* context, int x, int y, float angle, PixelSurface* source,
                       PixelSurface* mask);
void RasterFillRect(RasterContext* context, const RECT* rect, WORD colour);
void RasterFillRectCoords(RasterContext* context, int left, int top, int right, int bottom, WORD colour);
void RasterClear(RasterContext* context, WORD colour);

// The full-screen display of a window. The back buffer always has the screen's size in its
// current orientation (the window system turns the screen itself; the orientation asked for is
// kept and reported). Acquiring fails (ERROR_ACCESS_DENIED) while the window is not in front; a
// present writes the back buffer (or the present rectangle) into the screen image once and
// releases the buffer (failing with ERROR_ACCESS_DENIED when the window has left the front since);
// in window mode presents are paced to 60 a second.
DisplayDevice* DisplayCreate(HWND window, DisplayParams* params);
BOOL DisplayGetParams(const DisplayDevice* display, DisplayParams* params);
BOOL DisplayAcquireBackBuffer(DisplayDevice* display);
const PixelBuffer* DisplayGetBackBuffer(DisplayDevice* display);  // NULL unless acquired
BOOL DisplaySetPresentRect(DisplayDevice* display, const RECT* rect);
BOOL DisplayPresent(DisplayDevice* display);
void DisplayDestroy(DisplayDevice* display);

}  // extern "C"

// The RGB565 grey of a level from 0 to 255 (red and blue level / 8, green level / 4).
inline constexpr WORD RasterGreyOfLevel(int level) {
  return static_cast<WORD>(((level & 0xF8) << 8) | ((level & 0xFC) << 3) | ((level & 0xFF) >> 3));
}

// Owning handles for C++ callers.
struct PixelSurfaceDeleter {
  void operator()(PixelSurface* surface) const { PixelSurfaceDestroy(surface); }
};
using PixelSurfacePtr = std::unique_ptr<PixelSurface, PixelSurfaceDeleter>;

struct DisplayDeviceDeleter {
  void operator()(DisplayDevice* display) const { DisplayDestroy(display); }
};
using DisplayDevicePtr = std::unique_ptr<DisplayDevice, DisplayDeviceDeleter>;
