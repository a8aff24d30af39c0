// Icons: CreateIconIndirect, GetIconInfo, DestroyIcon, DrawIcon and DrawIconEx.
#include "gdi/icon.h"

#include <cstring>

#include "ce/errors.h"
#include "gdi/blit_engine.h"
#include "gdi/paint.h"

namespace ce::gdi {

// Copying goes row by row through Row(y), because the source may be a bottom-up DIB section whose
// stride is negative, so one block copy could not be relied on for row order. Both bitmaps share
// width and format, so the copy's row length serves for both. Returns null when the new bitmap
// cannot be created, which callers must check.
std::shared_ptr<Bitmap> CopyBitmap(const Bitmap& bitmap) {
  auto copy = Bitmap::Create(bitmap.width(), bitmap.height(), bitmap.format());
  if (!copy) return nullptr;
  const auto row = static_cast<std::size_t>(copy->row_bytes());
  for (int y = 0; y < bitmap.height(); ++y) std::memcpy(copy->raster().Row(y), bitmap.raster().Row(y), row);
  return copy;
}

}  // namespace ce::gdi

using namespace ce::gdi;

extern "C" {

HICON CreateIconIndirect(PICONINFO info) {
  auto mask = info ? LookupAs<Bitmap>(info->hbmMask) : nullptr;
  auto colour = info && info->hbmColor ? LookupAs<Bitmap>(info->hbmColor) : nullptr;
  // A null info leaves mask null, so the first test short-circuits before info is dereferenced. A
  // colour handle that was given but does not resolve is an error, not a monochrome icon. Without
  // colour the mask stacks two halves, so it needs at least 2 rows for Icon::height() to be 1 or
  // more.
  if (!mask || (info->hbmColor && !colour) || (!colour && mask->height() < 2)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto icon = std::make_shared<Icon>();
  icon->mask = CopyBitmap(*mask);
  icon->colour = colour ? CopyBitmap(*colour) : nullptr;
  if (!icon->mask || (colour && !icon->colour)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  icon->is_icon = info->fIcon != FALSE;
  // Icons get a centred hotspot and the caller's is ignored; cursors keep the caller's. The
  // bitmaps must be set first, since width() and height() read them: a monochrome 32x64 mask gives
  // a 32x32 icon with hotspot 16,16.
  icon->hotspot_x = info->fIcon ? static_cast<DWORD>(icon->width() / 2) : info->xHotspot;
  icon->hotspot_y = info->fIcon ? static_cast<DWORD>(icon->height() / 2) : info->yHotspot;
  return static_cast<HICON>(InsertObject(std::move(icon)));
}

// The caller owns the two new bitmaps and deletes them.
BOOL GetIconInfo(HICON handle, PICONINFO info) {
  auto icon = LookupAs<Icon>(handle);
  if (!icon || !info) {
    SetLastError(icon ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Both copies are made before info is written or anything is inserted, so running out of memory
  // here leaves the caller's structure untouched and no handle behind.
  auto mask = CopyBitmap(*icon->mask);
  auto colour = icon->colour ? CopyBitmap(*icon->colour) : nullptr;
  if (!mask || (icon->colour && !colour)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  info->fIcon = icon->is_icon ? TRUE : FALSE;
  info->xHotspot = icon->hotspot_x;
  info->yHotspot = icon->hotspot_y;
  info->hbmMask = static_cast<HBITMAP>(InsertObject(std::move(mask)));
  info->hbmColor = colour ? static_cast<HBITMAP>(InsertObject(std::move(colour))) : nullptr;
  return TRUE;
}

BOOL DestroyIcon(HICON handle) {
  // DeleteGdiObject takes any kind of object, so this type check is what keeps a pen or bitmap
  // handle from being deleted here.
  if (!LookupAs<Icon>(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return DeleteGdiObject(handle) ? TRUE : FALSE;
}

BOOL DrawIconEx(HDC dc_handle, int x, int y, HICON icon_handle, int width, int height, UINT, HBRUSH flicker_brush,
                UINT flags) {
  auto dc = LookupDc(dc_handle);
  auto icon = LookupAs<Icon>(icon_handle);
  if (!dc || !icon) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (width == 0) width = icon->width();
  if (height == 0) height = icon->height();
  // Naming neither the mask nor the image means both.
  if ((flags & DI_NORMAL) == 0) flags |= DI_NORMAL;
  const RECT dest = dc->ToTarget(RECT{x, y, x + width, y + height});
  // The flicker brush is painted straight onto the target as a background, before the mask and
  // picture go over it.
  if (flicker_brush) {
    if (auto brush = ResolveBrush(flicker_brush)) FillBrush(*dc, dest, *brush);
  }
  // The mask's white bits keep the destination (AND with white), its black bits clear it; then
  // the picture is XORed in. White and black are fixed here, whatever the DC's colours.
  const BlitColours plain{0xFFFFFF, 0xFFFFFF, 0x000000};
  const int w = icon->width(), h = icon->height();
  if (flags & DI_MASK) {
    Blit(*dc, BlitRequest{dest, &icon->mask->raster(), RECT{0, 0, w, h}, BlitOp::kAnd, 0, plain});
  }
  if (flags & DI_IMAGE) {
    const Raster& picture = icon->colour ? icon->colour->raster() : icon->mask->raster();
    // A monochrome icon's picture is the lower half of its mask: for a 32x64 mask the AND part is
    // rows 0 to 31 and the picture rows 32 to 63.
    const RECT source = icon->colour ? RECT{0, 0, w, h} : RECT{0, h, w, 2 * h};
    // XOR only gives the right colours over pixels the mask has just cleared, so drawing the image
    // alone copies it instead.
    const BlitOp op = (flags & DI_MASK) ? BlitOp::kInvert : BlitOp::kCopy;
    Blit(*dc, BlitRequest{dest, &picture, source, op, 0, plain});
  }
  return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

}  // extern "C"
