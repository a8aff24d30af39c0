// Bitmaps, icons and cursors from a module's resources, and the current cursor.
#include <cstdlib>

#include "ce/errors.h"
#include "ce/resources.h"
#include "ce/window.h"
#include "resources/byte_reader.h"
#include "resources/dib_decode.h"
#include "resources/module_resources.h"

using namespace ce::resources;

namespace {

// LoadGroupIcon uses byte 0 of an entry as the width and bytes 12 and 13 as the icon's id, low
// byte first.
constexpr std::size_t kGroupEntryBytes = 14;

// The system cursors are icons made once: the arrow and the wait cursor.
HCURSOR SystemCursor(LPCWSTR name) {
  auto make = [] {
    const std::uint16_t mask[2] = {0, 0};
    // With no colour bitmap, the mask holds the AND rows above the XOR rows, so a 1 x 2 bitmap
    // describes a 1 x 1 cursor.
    ICONINFO info{FALSE, 0, 0, CreateBitmap(1, 2, 1, 1, mask), nullptr};
    const HICON cursor = CreateIconIndirect(&info);
    DeleteObject(info.hbmMask);
    return cursor;
  };
  // Both are made on the first call, whichever name it asks for, and are kept until the process
  // ends.
  static const HCURSOR arrow = make();
  static const HCURSOR wait = make();
  if (name == IDC_WAIT) return wait;
  if (name == IDC_ARROW) return arrow;
  return nullptr;
}

// The icon image of a group closest to the wanted size.
HICON LoadGroupIcon(HMODULE module, LPCWSTR name, int wanted) {
  const auto group = FindResourceBytes(module, name, RT_GROUP_ICON);
  ByteReader reader(group);
  // The two words before the count play no part in the choice.
  reader.U16();
  reader.U16();
  const WORD count = reader.U16();
  WORD best_id = 0;
  int best_distance = 0;
  // A count larger than the bytes allow ends the loop early, and the entries already read still
  // compete.
  for (WORD i = 0; i < count && reader.ok(); ++i) {
    const auto entry = reader.Take(kGroupEntryBytes);
    if (!reader.ok()) break;
    // The width is a single byte, so 0 stands for 256.
    const int width = entry[0] ? entry[0] : 256;
    const WORD id = static_cast<WORD>(entry[12] | (entry[13] << 8));
    const int distance = std::abs(width - wanted);
    // The strict comparison keeps the earlier entry on a tie: for a wanted 24, widths 16 and 32
    // are both 8 away.
    if (best_id == 0 || distance < best_distance) {
      best_id = id;
      best_distance = distance;
    }
  }
  if (best_id == 0) return nullptr;
  const auto image = FindResourceBytes(module, MAKEINTRESOURCE(best_id), RT_ICON);
  HBITMAP mask = nullptr;
  const HBITMAP colour = DecodePackedDib(image, 2, &mask);
  if (!colour || !mask) {
    if (colour) DeleteObject(colour);
    if (mask) DeleteObject(mask);
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  ICONINFO info{TRUE, 0, 0, mask, colour};
  const HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so they are released here whether or not it succeeded.
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

}  // namespace

extern "C" {

HBITMAP LoadBitmap(HINSTANCE module, LPCWSTR name) {
  const auto dib = FindResourceBytes(module, name, RT_BITMAP);
  // FindResourceBytes has already set the error for a missing resource.
  if (dib.empty()) return nullptr;
  const HBITMAP bitmap = DecodePackedDib(dib);
  if (!bitmap) SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return bitmap;
}

HICON LoadIcon(HINSTANCE module, LPCWSTR name) { return LoadGroupIcon(module, name, GetSystemMetrics(SM_CXICON)); }

// The requested height is ignored, and the width matters just for icons; bitmaps keep their stored
// size.
HANDLE LoadImage(HINSTANCE module, LPCWSTR name, UINT type, int width, int, UINT flags) {
  if (flags & LR_LOADFROMFILE) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  switch (type) {
    case IMAGE_BITMAP: return LoadBitmap(module, name);
    case IMAGE_ICON: return LoadGroupIcon(module, name, width > 0 ? width : GetSystemMetrics(SM_CXICON));
    case IMAGE_CURSOR: return LoadCursor(module, name);
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HCURSOR LoadCursor(HINSTANCE module, LPCWSTR name) {
  // System cursors need a null module; a real module, or a name other than the arrow or wait
  // cursor, ends in the error below.
  if (!module) {
    if (const HCURSOR cursor = SystemCursor(name)) return cursor;
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

}  // extern "C"
