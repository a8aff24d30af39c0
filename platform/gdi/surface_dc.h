// DCs over pixels that the window system owns: a window's client area inside its top-level
// surface, or the composited screen image. The window system describes the surface; drawing through
// the DC lands in those pixels, offset by the origin and clipped to the visible area.
#pragma once

#include <cstdint>
#include <span>

#include "ce/gdi.h"

namespace ce::gdi {

// RGB565 pixels, top row first. `stride` is in bytes and must be a multiple of 4 (pixman's rule);
// the pixels must stay valid while a DC draws into them.
struct PixelSurface {
  std::uint16_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// A new DC drawing into the surface: logical (0, 0) is `origin` in the surface, and nothing is drawn
// outside the union of the `visible` rectangles (surface coordinates; e.g. the client area, or the
// update region while painting). NULL when the surface description is invalid. DeleteDC frees it.
HDC CreateSurfaceDC(const PixelSurface& surface, POINT origin, std::span<const RECT> visible);
HDC CreateSurfaceDC(const PixelSurface& surface, POINT origin, const RECT& visible);

// Moves an existing surface DC to another surface, origin or visible area (after a resize, a move,
// or to begin a paint clipped to the update region). The DC's own clip and objects are kept.
bool SetSurfaceDC(HDC dc, const PixelSurface& surface, POINT origin, std::span<const RECT> visible);
bool SetSurfaceDC(HDC dc, const PixelSurface& surface, POINT origin, const RECT& visible);

// Brings a surface DC back to the state of a fresh one (default objects, colours, modes, no clip,
// no saved levels), as GetDC and BeginPaint hand out.
bool ResetSurfaceDC(HDC dc);

// True for DCs made by CreateSurfaceDC.
bool IsSurfaceDC(HDC dc);

}  // namespace ce::gdi
