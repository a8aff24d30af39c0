// The DC calls: creating and deleting DCs, selecting objects, SaveDC levels and the DC's settings.
#include <cstring>

#include "ce/errors.h"
#include "ce/window.h"
#include "gdi/device_context.h"
#include "gdi/stock_objects.h"

using ce::gdi::Bitmap;
using ce::gdi::Brush;
using ce::gdi::DeviceContext;
using ce::gdi::Font;
using ce::gdi::LookupDc;
using ce::gdi::ObjectKind;
using ce::gdi::Pen;
using ce::gdi::Region;
using ce::gdi::Selection;

namespace {

// The field is chosen by a pointer to member, and `failed` is what the caller's API returns for a
// bad DC.
template <class Value>
Value Read(HDC handle, Value ce::gdi::DcState::*field, Value failed) {
  auto dc = LookupDc(handle);
  return dc ? dc->state.*field : failed;
}

// Returns the previous value, as the Set calls promise. It does not invalidate the cached clip, so
// it suits only fields that Clip() does not depend on; the clip and the bitmap need their own
// paths.
template <class Value>
Value Write(HDC handle, Value ce::gdi::DcState::*field, Value value, Value failed) {
  auto dc = LookupDc(handle);
  if (!dc) return failed;
  Value old = dc->state.*field;
  dc->state.*field = value;
  return old;
}

}  // namespace

extern "C" {

// The argument is ignored: the new memory DC starts with the default state, whose bitmap is the
// stock one.
HDC CreateCompatibleDC(HDC) {
  auto dc = std::make_shared<DeviceContext>(DeviceContext::Type::kMemory);
  return static_cast<HDC>(ce::gdi::InsertObject(std::move(dc)));
}

BOOL DeleteDC(HDC handle) {
  // DeleteGdiObject takes any kind of object, so this lookup is what keeps pens, bitmaps and the
  // like from being deleted here.
  if (!LookupDc(handle)) return FALSE;
  return ce::gdi::DeleteGdiObject(handle) ? TRUE : FALSE;
}

// The returned level is the new depth, so the first save gives 1 and 0 is left to mean failure.
int SaveDC(HDC handle) {
  auto dc = LookupDc(handle);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int level) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  const int depth = static_cast<int>(dc->saved.size());
  // A negative level counts back from the newest save. With three saved levels, -1 becomes 3 and
  // -3 becomes 1; 0 and anything beyond the depth are refused with the state unchanged.
  const int target = level < 0 ? depth + level + 1 : level;
  if (target < 1 || target > depth) return FALSE;
  dc->state = dc->saved[static_cast<std::size_t>(target - 1)];
  // The restored level is removed together with all newer ones: restoring level 2 of 3 leaves only
  // level 1.
  dc->saved.resize(static_cast<std::size_t>(target - 1));
  // The restored state may hold another clip or bitmap, and both shape the cached clip.
  dc->ClipChanged();
  return TRUE;
}

// The kind of the object decides which slot it replaces. The old handle is read before the
// assignment, so the caller can select it again later.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object_handle) {
  auto dc = LookupDc(handle);
  auto object = ce::gdi::LookupObject(object_handle);
  if (!dc || !object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HGDIOBJ old = nullptr;
  switch (object->kind()) {
    case ObjectKind::kPen:
      old = dc->state.pen.handle();
      dc->state.pen = Selection<Pen>(std::static_pointer_cast<Pen>(object));
      return old;
    case ObjectKind::kBrush:
      old = dc->state.brush.handle();
      dc->state.brush = Selection<Brush>(std::static_pointer_cast<Brush>(object));
      return old;
    case ObjectKind::kFont:
      old = dc->state.font.handle();
      dc->state.font = Selection<Font>(std::static_pointer_cast<Font>(object));
      return old;
    case ObjectKind::kBitmap:
      // Only memory DCs draw into a selected bitmap; a surface DC draws to the surface it was
      // given, so the call is refused.
      if (dc->type() != DeviceContext::Type::kMemory) return nullptr;
      old = dc->state.bitmap.handle();
      dc->state.bitmap = Selection<Bitmap>(std::static_pointer_cast<Bitmap>(object));
      // The target's size bounds the clip, so a clip cached for the old bitmap must not be used
      // for the new one.
      dc->BitmapChanged();
      return old;
    case ObjectKind::kRegion:
      // For a region the result is not an old handle but the complexity code from SelectClipRgn,
      // cast to the return type.
      return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SelectClipRgn(handle, static_cast<HRGN>(object_handle))));
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HGDIOBJ GetCurrentObject(HDC handle, UINT kind) {
  auto dc = LookupDc(handle);
  if (!dc) return nullptr;
  switch (kind) {
    case OBJ_PEN: return dc->state.pen.handle();
    case OBJ_BRUSH: return dc->state.brush.handle();
    case OBJ_FONT: return dc->state.font.handle();
    case OBJ_BITMAP: return dc->state.bitmap.handle();
    default: return nullptr;
  }
}

BOOL DeleteObject(HGDIOBJ handle) {
  auto object = ce::gdi::LookupObject(handle);
  // DCs and icons share the handle table but are not deleted through this call.
  if (!object || object->kind() == ObjectKind::kDc || object->kind() == ObjectKind::kIcon) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  object.reset();
  // Success does not mean the object is gone: a stock object stays, and one that is still selected
  // is removed when its last selection ends.
  return ce::gdi::DeleteGdiObject(handle) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ handle) {
  auto object = ce::gdi::LookupObject(handle);
  if (!object) return 0;
  if (object->kind() == ObjectKind::kDc) {
    // All DCs share one object kind, so memory and surface DCs are told apart by their type.
    return static_cast<DeviceContext&>(*object).type() == DeviceContext::Type::kMemory ? OBJ_MEMDC : OBJ_DC;
  }
  // The other kinds are returned by number, so the ObjectKind values have to stay equal to the
  // OBJ_ constants callers compare with.
  return static_cast<DWORD>(object->kind());
}

int GetObject(HGDIOBJ handle, int size, LPVOID out) {
  auto object = ce::gdi::LookupObject(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // With no buffer the answer is the size needed. Otherwise at most `size` bytes are copied, so a
  // short buffer gets the start of the structure, and a zero or negative size copies nothing and
  // returns 0.
  auto give = [&](const void* value, int value_size) {
    if (!out) return value_size;
    const int n = std::min(size, value_size);
    if (n <= 0) return 0;
    std::memcpy(out, value, static_cast<std::size_t>(n));
    return n;
  };
  switch (object->kind()) {
    case ObjectKind::kPen: {
      const auto& pen = static_cast<const Pen&>(*object);
      const LOGPEN lp{static_cast<UINT>(pen.style), POINT{pen.width, 0}, pen.colour};
      return give(&lp, sizeof lp);
    }
    case ObjectKind::kBrush: {
      const auto& brush = static_cast<const Brush&>(*object);
      const LOGBRUSH lb{brush.style, brush.colour, 0};
      return give(&lb, sizeof lb);
    }
    case ObjectKind::kFont:
      return give(&static_cast<const Font&>(*object).description(), sizeof(LOGFONT));
    case ObjectKind::kBitmap: {
      const auto& bitmap = static_cast<const Bitmap&>(*object);
      DIBSECTION ds{};
      bitmap.FillBitmapInfo(ds.dsBm);
      // A DIB gives the full DIBSECTION only to a size query or a buffer large enough for all of
      // it. A caller that passes sizeof(BITMAP) gets the plain BITMAP, as for other bitmaps.
      if (bitmap.is_dib && (out == nullptr || size >= static_cast<int>(sizeof(DIBSECTION)))) {
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = bitmap.width();
        // In a DIB header a positive height means the bottom row comes first, a negative one the
        // top row.
        ds.dsBmih.biHeight = bitmap.bottom_up ? bitmap.height() : -bitmap.height();
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = ds.dsBm.bmBitsPixel;
        ds.dsBmih.biCompression = bitmap.compression;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(bitmap.memory_size());
        // The masks tell the reader where red, green and blue lie in a 5-6-5 pixel; for other
        // formats they stay zero.
        if (bitmap.format() == ce::gdi::PixelFormat::kRgb565) {
          ds.dsBitfields[0] = 0xF800;
          ds.dsBitfields[1] = 0x07E0;
          ds.dsBitfields[2] = 0x001F;
        }
        return give(&ds, sizeof ds);
      }
      return give(&ds.dsBm, sizeof ds.dsBm);
    }
    default:
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
  }
}

int GetDeviceCaps(HDC handle, int index) {
  auto dc = LookupDc(handle);
  if (!dc) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return ce::gdi::ScreenDpi();
    // A memory DC answers for the display it is compatible with, not for its bitmap.
    case HORZRES: return dc->type() == ce::gdi::DeviceContext::Type::kMemory ? GetSystemMetrics(SM_CXSCREEN)
                                                                             : dc->target().width;
    case VERTRES: return dc->type() == ce::gdi::DeviceContext::Type::kMemory ? GetSystemMetrics(SM_CYSCREEN)
                                                                             : dc->target().height;
    // A DC with nothing to draw on reports 16 bits per pixel.
    case BITSPIXEL: return dc->target().empty() ? 16 : ce::gdi::BitsPerPixel(dc->target().format);
    case PLANES: return 1;
    default: return 0;
  }
}

COLORREF SetBkColor(HDC dc, COLORREF c) { return Write(dc, &ce::gdi::DcState::bk_colour, c, CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return Read(dc, &ce::gdi::DcState::bk_colour, CLR_INVALID); }
COLORREF SetTextColor(HDC dc, COLORREF c) { return Write(dc, &ce::gdi::DcState::text_colour, c, CLR_INVALID); }
COLORREF GetTextColor(HDC dc) { return Read(dc, &ce::gdi::DcState::text_colour, CLR_INVALID); }
UINT SetTextAlign(HDC dc, UINT a) { return Write(dc, &ce::gdi::DcState::text_align, a, UINT{0xFFFFFFFF}); }
UINT GetTextAlign(HDC dc) { return Read(dc, &ce::gdi::DcState::text_align, UINT{0xFFFFFFFF}); }
int GetBkMode(HDC dc) { return Read(dc, &ce::gdi::DcState::bk_mode, 0); }

int SetBkMode(HDC dc, int mode) {
  // Other values are refused before the write, so bk_mode holds one of these two and 0 can stand
  // for failure.
  if (mode != OPAQUE && mode != TRANSPARENT) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Write(dc, &ce::gdi::DcState::bk_mode, mode, 0);
}

BOOL SetBrushOrgEx(HDC handle, int x, int y, LPPOINT previous) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  // The old origin is handed out before it is overwritten.
  if (previous) *previous = dc->state.brush_origin;
  dc->state.brush_origin = POINT{x, y};
  return TRUE;
}

BOOL SetViewportOrgEx(HDC handle, int x, int y, LPPOINT previous) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  if (previous) *previous = dc->state.viewport;
  // The cached clip stays valid: the DC's own clip is kept in device coordinates, and the viewport
  // is added only when ToTarget, ToTargetX or ToTargetY converts a point.
  dc->state.viewport = POINT{x, y};
  return TRUE;
}

BOOL GetViewportOrgEx(HDC handle, LPPOINT origin) {
  auto dc = LookupDc(handle);
  if (!dc || !origin) return FALSE;
  *origin = dc->state.viewport;
  return TRUE;
}

}  // extern "C"
