// Creating pens, brushes and bitmaps, and moving pixels in and out of bitmaps as DIBs.
#include <cstring>
#include <limits>
#include <optional>

#include "ce/errors.h"
#include "gdi/device_context.h"

using namespace ce::gdi;

namespace {

// Last step of the creators here: it turns a failed allocation into NULL with
// ERROR_NOT_ENOUGH_MEMORY, and otherwise moves the object into the handle table. A NULL from
// InsertObject is passed on unchanged, so callers must test the handle they get.
template <class T>
T Insert(std::shared_ptr<GdiObject> object) {
  if (!object) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return static_cast<T>(InsertObject(std::move(object)));
}

// The pixel format a DIB header describes: 16 bits are 5-5-5 unless BI_BITFIELDS gives the
// 5-6-5 masks; 24 and 32 bits are blue, green, red (and a spare byte) in memory.
std::optional<PixelFormat> DibFormat(const BITMAPINFO& info) {
  const BITMAPINFOHEADER& h = info.bmiHeader;
  // The most negative height has no top-down counterpart.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 ||
      h.biHeight == std::numeric_limits<LONG>::min() || h.biPlanes != 1) {
    return std::nullopt;
  }
  DWORD masks[3] = {};
  // The three masks lie directly behind the 40-byte base header and are read only for
  // BI_BITFIELDS, since with BI_RGB nothing promises that those 12 bytes exist.
  if (h.biCompression == BI_BITFIELDS) {
    std::memcpy(masks, reinterpret_cast<const BYTE*>(&info) + sizeof(BITMAPINFOHEADER), sizeof masks);
  } else if (h.biCompression != BI_RGB) {
    return std::nullopt;
  }
  const bool fields = h.biCompression == BI_BITFIELDS;
  switch (h.biBitCount) {
    case 16:
      if (!fields || (masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F)) return PixelFormat::kXrgb1555;
      if (masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F) return PixelFormat::kRgb565;
      return std::nullopt;
    // 24-bit pixels have one fixed layout, so masks with them are refused. Depths of 8 bits and
    // less reach the default case, as there is no palette support.
    case 24:
      return fields ? std::nullopt : std::optional(PixelFormat::kRgb888);
    case 32:
      if (!fields || (masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF)) return PixelFormat::kXrgb8888;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// A caller's DIB buffer of `lines` rows as a raster whose row k is the picture's row `first_row + k`
// counted from the top.
Raster CallerRaster(void* bits, const BITMAPINFOHEADER& h, PixelFormat format, int lines) {
  // `lines` is the number of rows really transferred, not the header's height. In a bottom-up
  // buffer the picture's top row is stored last, so the raster starts there and steps backwards:
  // with 16-byte rows and 3 lines, bits is base + 32 and the stride is -16.
  const std::ptrdiff_t row = PaddedRowBytes(h.biWidth, BitsPerPixel(format));
  auto* base = static_cast<std::byte*>(bits);
  if (h.biHeight > 0) return Raster{base + row * (lines - 1), h.biWidth, lines, -row, format};
  return Raster{base, h.biWidth, lines, row, format};
}

// Each pixel goes through COLORREF, so the two formats may differ. The narrower width wins and
// further columns of the destination stay as they were. Rows are not checked here: the caller must
// pass a range already clipped to both rasters, which ScanRange provides.
void ConvertRows(const Raster& from, int from_row, const Raster& to, int to_row, int rows) {
  const int width = std::min(from.width, to.width);
  for (int k = 0; k < rows; ++k) {
    for (int x = 0; x < width; ++x) {
      StoreRaw(to, x, to_row + k, EncodeColour(to.format, DecodeColour(from.format, LoadRaw(from, x, from_row + k))));
    }
  }
}

// For GetDIBits / SetDIBits: the picture rows [top, top + count) that DIB scan lines
// [start, start + lines) cover (scan line 0 is the bottom row of a bottom-up DIB).
bool ScanRange(const BITMAPINFOHEADER& h, int bitmap_height, UINT start, UINT lines, int& top, int& count) {
  // Negating biHeight cannot overflow because both callers run DibFormat first, which refuses the
  // most negative value. If the heights differ, the smaller one sets the range.
  const int height = std::min(bitmap_height, h.biHeight < 0 ? -h.biHeight : h.biHeight);
  if (start >= static_cast<UINT>(height)) return false;
  count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(height) - start));
  top = h.biHeight > 0 ? height - static_cast<int>(start) - count : static_cast<int>(start);
  return count > 0;
}

}  // namespace

extern "C" {

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style != PS_SOLID && style != PS_DASH && style != PS_NULL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Insert<HPEN>(std::make_shared<Pen>(style, width, colour));
}

// Only the x part of the width counts; y is ignored. Going through CreatePen applies the same
// style check.
HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

// The top byte of a COLORREF is not part of the colour and is dropped: 0x02FF0000 is stored as
// 0xFF0000.
HBRUSH CreateSolidBrush(COLORREF colour) { return Insert<HBRUSH>(std::make_shared<Brush>(colour & 0xFFFFFF)); }

HBRUSH CreatePatternBrush(HBITMAP bitmap_handle) {
  auto bitmap = LookupAs<Bitmap>(bitmap_handle);
  if (!bitmap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The brush gets its own pixels, so drawing into the bitmap later does not change the pattern.
  // Row(y) hides whether the source is stored top-down or bottom-up.
  auto copy = Bitmap::Create(bitmap->width(), bitmap->height(), bitmap->format());
  if (!copy) return nullptr;
  const std::size_t row = static_cast<std::size_t>(copy->row_bytes());
  for (int y = 0; y < bitmap->height(); ++y) std::memcpy(copy->raster().Row(y), bitmap->raster().Row(y), row);
  return Insert<HBRUSH>(std::make_shared<Brush>(std::move(copy)));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
  PixelFormat format;
  switch (bits_per_pixel) {
    case 1: format = PixelFormat::kMono1; break;
    // 16 bits mean 5-6-5 for a device bitmap, unlike a DIB without masks, which DibFormat reads as
    // 5-5-5.
    case 16: format = PixelFormat::kRgb565; break;
    case 24: format = PixelFormat::kRgb888; break;
    case 32: format = PixelFormat::kXrgb8888; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
  if (planes != 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto bitmap = Bitmap::Create(width, height, format);
  if (!bitmap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (bits) {
    // Device bitmap rows given by the caller are padded to 2 bytes.
    const std::size_t source_row = static_cast<std::size_t>(((width * static_cast<int>(bits_per_pixel) + 15) / 16) * 2);
    // The caller's rows run from the top down. Their length is rounded up to whole 16-bit words:
    // 17 one-bit pixels give (17 + 15) / 16 * 2 = 4 bytes.
    for (int y = 0; y < height; ++y) {
      std::memcpy(bitmap->raster().Row(y), static_cast<const std::byte*>(bits) + source_row * static_cast<std::size_t>(y), source_row);
    }
  }
  return Insert<HBITMAP>(std::move(bitmap));
}

// Compatible with a DC: 1-bit when the DC draws into a 1-bit bitmap (a new memory DC does), else
// the screen's RGB565.
HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
  auto dc = LookupAs<DeviceContext>(handle);
  // A NULL DC is allowed and leads to the 16-bit format; only a handle that does not resolve to a
  // DC is an error.
  if (handle && !dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // An empty size yields a 1x1 monochrome bitmap instead of a failure.
  if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
  const bool mono = dc && dc->target().format == PixelFormat::kMono1;
  return CreateBitmap(width, height, 1, mono ? 1 : 16, nullptr);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared first, so every failing path leaves the caller with a null pointer.
  if (bits) *bits = nullptr;
  // File-mapping sections and palette-index colour tables are not supported and fail like a bad
  // header.
  const auto format = info && usage == DIB_RGB_COLORS && !section ? DibFormat(*info) : std::nullopt;
  if (!format) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const bool bottom_up = h.biHeight > 0;
  // Create takes a positive height and a separate direction flag. The negation is in range because
  // DibFormat has already refused the most negative height.
  auto bitmap = Bitmap::Create(h.biWidth, bottom_up ? h.biHeight : -h.biHeight, *format, bottom_up);
  if (!bitmap) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  bitmap->is_dib = true;
  bitmap->compression = h.biCompression;
  // The pointer must be taken before the move below empties `bitmap`. The pixels belong to the
  // bitmap object, so the pointer is good only as long as that object exists.
  void* memory = bitmap->memory();
  HBITMAP handle = Insert<HBITMAP>(std::move(bitmap));
  if (handle && bits) *bits = memory;
  return handle;
}

int GetDIBits(HDC, HBITMAP bitmap_handle, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage) {
  auto bitmap = LookupAs<Bitmap>(bitmap_handle);
  if (!bitmap || !info || usage != DIB_RGB_COLORS) {
    SetLastError(bitmap ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return 0;
  }
  BITMAPINFOHEADER& h = info->bmiHeader;
  // Without a buffer the call is a query: it fills in the header and returns the height, ignoring
  // start and lines.
  if (!bits) {
    // Describe the bitmap: its size and depth, bottom-up.
    const int bpp = BitsPerPixel(bitmap->format());
    h.biWidth = bitmap->width();
    h.biHeight = bitmap->height();
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bpp);
    // A plain 16-bit header would mean 5-5-5, so an RGB565 bitmap must announce its masks. Passing
    // the filled header back in then makes DibFormat choose kRgb565. The caller's structure needs
    // room for three DWORDs behind the header.
    h.biCompression = bitmap->format() == PixelFormat::kRgb565 ? BI_BITFIELDS : BI_RGB;
    h.biSizeImage = static_cast<DWORD>(PaddedRowBytes(bitmap->width(), bpp) * bitmap->height());
    if (h.biCompression == BI_BITFIELDS) {
      const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
      std::memcpy(reinterpret_cast<BYTE*>(info) + sizeof(BITMAPINFOHEADER), masks, sizeof masks);
    }
    return static_cast<int>(bitmap->height());
  }
  const auto format = DibFormat(*info);
  int top = 0, count = 0;
  if (!format || !ScanRange(h, bitmap->height(), start, lines, top, count)) return 0;
  // The buffer starts at scan line `start`, not at the DIB's first line, so the raster spans just
  // the `count` rows and the copy writes from its row 0.
  const Raster caller = CallerRaster(bits, h, *format, count);
  ConvertRows(bitmap->raster(), top, caller, 0, count);
  return count;
}

// The reverse of GetDIBits, with the same clipping and format rules: the caller's buffer is the
// source and the bitmap's rows from `top` the destination. Returns the number of rows stored, 0 on
// failure.
int SetDIBits(HDC, HBITMAP bitmap_handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  auto bitmap = LookupAs<Bitmap>(bitmap_handle);
  if (!bitmap || !info || !bits || usage != DIB_RGB_COLORS) {
    SetLastError(bitmap ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return 0;
  }
  const auto format = DibFormat(*info);
  int top = 0, count = 0;
  if (!format || !ScanRange(info->bmiHeader, bitmap->height(), start, lines, top, count)) return 0;
  // The cast only fits Raster's non-const pointer; ConvertRows just reads from this raster.
  const Raster caller = CallerRaster(const_cast<void*>(bits), info->bmiHeader, *format, count);
  ConvertRows(caller, 0, bitmap->raster(), top, count);
  return count;
}

}  // extern "C"
