/*
 * Binds device contexts to RGB565 pixels owned by the caller. Creating and re-targeting both check
 * the surface with Valid() and then go through Apply(), which sets raster, origin and visible
 * region together. Calls on an existing DC first check that it is of the surface type.
 */
#include "gdi/surface_dc.h"

#include "ce/errors.h"
#include "gdi/device_context.h"

namespace ce::gdi {

namespace {

bool Valid(const PixelSurface& s) {
  // Two bytes per pixel set the minimum stride, then the multiple of 4 applies: a width of 3 needs
  // 8, not 6.
  return s.pixels != nullptr && s.width > 0 && s.height > 0 && s.stride >= s.width * 2 && s.stride % 4 == 0;
}

void Apply(DeviceContext& dc, const PixelSurface& s, POINT origin, std::span<const RECT> visible) {
  // Starts empty, so an empty span leaves no visible area.
  PixelRegion area;
  for (const RECT& r : visible) area.Union(PixelRegion(r));
  dc.SetSurface(Raster{reinterpret_cast<std::byte*>(s.pixels), s.width, s.height, s.stride,
                       PixelFormat::kRgb565},
                origin, area);
}

std::shared_ptr<DeviceContext> LookupSurfaceDc(HDC handle) {
  auto dc = LookupDc(handle);
  // A valid DC of another type is reported as an invalid handle.
  if (dc && dc->type() != DeviceContext::Type::kSurface) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return dc;
}

}  // namespace

HDC CreateSurfaceDC(const PixelSurface& surface, POINT origin, std::span<const RECT> visible) {
  if (!Valid(surface)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto dc = std::make_shared<DeviceContext>(DeviceContext::Type::kSurface);
  Apply(*dc, surface, origin, visible);
  return static_cast<HDC>(InsertObject(dc));
}

HDC CreateSurfaceDC(const PixelSurface& surface, POINT origin, const RECT& visible) {
  return CreateSurfaceDC(surface, origin, std::span<const RECT>(&visible, 1));
}

bool SetSurfaceDC(HDC handle, const PixelSurface& surface, POINT origin, std::span<const RECT> visible) {
  auto dc = LookupSurfaceDc(handle);
  if (!dc) return false;
  // Checked before Apply(), so a refused surface leaves the DC as it was.
  if (!Valid(surface)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  Apply(*dc, surface, origin, visible);
  return true;
}

bool SetSurfaceDC(HDC handle, const PixelSurface& surface, POINT origin, const RECT& visible) {
  return SetSurfaceDC(handle, surface, origin, std::span<const RECT>(&visible, 1));
}

bool ResetSurfaceDC(HDC handle) {
  auto dc = LookupSurfaceDc(handle);
  if (!dc) return false;
  dc->saved.clear();
  dc->state = DefaultDcState();
  // Must follow the state change, because the clip in force before it no longer applies.
  dc->ClipChanged();
  return true;
}

bool IsSurfaceDC(HDC handle) {
  auto dc = LookupAs<DeviceContext>(handle);
  return dc && dc->type() == DeviceContext::Type::kSurface;
}

}  // namespace ce::gdi
