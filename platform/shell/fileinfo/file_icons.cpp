/*
 * Makes icons in two ways: by painting simple shapes, or by reading the icon resource of a program
 * file. A painted icon comes from two runs over the same rectangles, one in colours and one for
 * the mask, so both bitmaps agree on the outline. A program's icon comes from the first icon group
 * in its file, from which the image nearest in width is decoded. Either way the two bitmaps are
 * freed here once the icon is made, and the caller owns the icon and must destroy it.
 */
#include "shell/fileinfo/file_icons.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "kernel/files/path_map.h"
#include "resources/byte_reader.h"
#include "resources/dib_decode.h"
#include "resources/module_resources.h"
#include "shell/gdi_owner.h"
#include "windows.h"

namespace ce::shell {
namespace {

struct KindColour {
  std::u16string_view extension;
  COLORREF colour;
};

// Extensions are compared exactly, so they stand here in lower case with their dot; an extension
// passed in upper case gets the plain colour.
constexpr std::array kDocumentColours{
    KindColour{u".txt", RGB(0x80, 0x80, 0x80)},  KindColour{u".doc", RGB(0x29, 0x5A, 0xC6)},
    KindColour{u".psw", RGB(0x29, 0x5A, 0xC6)},  KindColour{u".rtf", RGB(0x29, 0x5A, 0xC6)},
    KindColour{u".xls", RGB(0x21, 0x8C, 0x42)},  KindColour{u".pxl", RGB(0x21, 0x8C, 0x42)},
    KindColour{u".jpg", RGB(0xE7, 0x84, 0x21)},  KindColour{u".png", RGB(0xE7, 0x84, 0x21)},
    KindColour{u".bmp", RGB(0xE7, 0x84, 0x21)},  KindColour{u".gif", RGB(0xE7, 0x84, 0x21)},
    KindColour{u".wav", RGB(0x8C, 0x39, 0xB5)},  KindColour{u".mp3", RGB(0x8C, 0x39, 0xB5)},
    KindColour{u".wma", RGB(0x8C, 0x39, 0xB5)},  KindColour{u".htm", RGB(0x18, 0x94, 0x9C)},
    KindColour{u".html", RGB(0x18, 0x94, 0x9C)}, KindColour{u".url", RGB(0x18, 0x94, 0x9C)},
};
// SystemIconIndex takes this colour to mean that a type has no icon entry of its own, so a table
// row with the same colour would share the plain document's entry.
constexpr COLORREF kPlainDocument = RGB(0xC6, 0xC6, 0xC6);
constexpr COLORREF kOutline = RGB(0x42, 0x42, 0x42);
constexpr COLORREF kPaper = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kFolderColour = RGB(0xF7, 0xC6, 0x39);
constexpr COLORREF kProgramColour = RGB(0x31, 0x4A, 0x7B);
// One image record of an icon group: the width is its first byte and the image's resource id its
// last two, low byte first.
constexpr std::size_t kGroupEntryBytes = 14;

void Fill(HDC dc, RECT rect, COLORREF colour) {
  const GdiOwner<HBRUSH> brush(CreateSolidBrush(colour));
  // FillRect leaves out the right and bottom edges, so a rectangle ending at s - u keeps u pixels
  // free.
  FillRect(dc, &rect, brush.get());
}

// Draws the shape; in the mask pass every part is black (opaque) on the white (clear) ground.
void Paint(HDC dc, IconKind kind, int s, COLORREF band, bool mask) {
  const auto colour = [mask](COLORREF c) { return mask ? RGB(0, 0, 0) : c; };
  // Shapes are laid out in sixteenths of the size, 2 pixels at size 32; below 16 the unit stays at
  // 1 so that no part shrinks to nothing.
  const int u = std::max(1, s / 16);
  switch (kind) {
    case IconKind::kFolder:
      Fill(dc, {u, 3 * u, 7 * u, 5 * u}, colour(kFolderColour));
      // The outline goes down first and the fill one unit inside it, which leaves the border. At
      // size 32 the outline spans 2 to 30 across and the fill 4 to 28.
      Fill(dc, {u, 4 * u, s - u, s - 2 * u}, colour(kOutline));
      Fill(dc, {2 * u, 5 * u, s - 2 * u, s - 3 * u}, colour(kFolderColour));
      break;
    case IconKind::kDocument:
    case IconKind::kShortcut:
      Fill(dc, {3 * u, u, s - 3 * u, s - u}, colour(kOutline));
      Fill(dc, {4 * u, 2 * u, s - 4 * u, s - 2 * u}, colour(kPaper));
      Fill(dc, {4 * u, 2 * u, s - 4 * u, 5 * u}, colour(band));
      if (kind == IconKind::kShortcut) {
        // Painted after the page so that it lies over its lower left corner; at size 16 it covers
        // 1 to 6 across and 10 to 15 down.
        Fill(dc, {u, s - 6 * u, 6 * u, s - u}, colour(kOutline));
        Fill(dc, {2 * u, s - 5 * u, 5 * u, s - 2 * u}, colour(kPaper));
        Fill(dc, {3 * u, s - 4 * u, 4 * u, s - 3 * u}, colour(kProgramColour));
      }
      break;
    case IconKind::kProgram:
      Fill(dc, {u, 2 * u, s - u, s - 2 * u}, colour(kProgramColour));
      // Leaves three units of colour above the paper, like a title bar, and one unit on the other
      // sides.
      Fill(dc, {2 * u, 5 * u, s - 2 * u, s - 3 * u}, colour(kPaper));
      break;
  }
}

HBITMAP PaintedBitmap(HDC screen, IconKind kind, int size, COLORREF band, bool mask) {
  HBITMAP bitmap = mask ? CreateBitmap(size, size, 1, 1, nullptr) : CreateCompatibleBitmap(screen, size, size);
  if (!bitmap) return nullptr;
  HDC dc = CreateCompatibleDC(screen);
  {
    const SelectedObject selected(dc, bitmap);
    // Clear parts need a white mask over black colour: the mask keeps the pixel beneath, and black
    // changes nothing when combined with it.
    Fill(dc, {0, 0, size, size}, mask ? RGB(0xFF, 0xFF, 0xFF) : RGB(0, 0, 0));
    Paint(dc, kind, size, band, mask);
  }
  DeleteDC(dc);
  return bitmap;
}

}  // namespace

COLORREF DocumentColour(std::u16string_view extension) {
  for (const KindColour& kind : kDocumentColours) {
    if (kind.extension == extension) return kind.colour;
  }
  return kPlainDocument;
}

HICON DrawnIcon(IconKind kind, int size, COLORREF band) {
  HDC screen = GetDC(nullptr);
  const HBITMAP colour = PaintedBitmap(screen, kind, size, band, false);
  const HBITMAP mask = PaintedBitmap(screen, kind, size, band, true);
  ReleaseDC(nullptr, screen);
  HICON icon = nullptr;
  if (colour && mask) {
    ICONINFO info{TRUE, 0, 0, mask, colour};
    icon = CreateIconIndirect(&info);
  }
  if (colour) DeleteObject(colour);
  if (mask) DeleteObject(mask);
  return icon;
}

HICON ProgramIcon(std::u16string_view device_path, int size) {
  const auto host = MapDevicePath(device_path, PathMapMode::kMustExist);
  if (!host) return nullptr;
  const auto file = resources::ReadFileResources(*host);
  if (!file) return nullptr;
  // Points into the entries of file, so it is good only while file lives.
  const resources::ResourceEntry* group = nullptr;
  for (const resources::ResourceEntry& entry : file->file.entries()) {
    if (entry.type.Matches(RT_GROUP_ICON)) {
      group = &entry;
      break;
    }
  }
  if (!group) return nullptr;
  resources::ByteReader reader(group->data);
  reader.U16();
  reader.U16();
  const WORD count = reader.U16();
  WORD best_id = 0;
  int best_distance = 0;
  // A count larger than the data ends the loop at the first short record, and the best image found
  // so far is still used.
  for (WORD i = 0; i < count && reader.ok(); ++i) {
    const auto entry = reader.Take(kGroupEntryBytes);
    if (!reader.ok()) break;
    // The width is one byte, so 256 is stored as 0.
    const int width = entry[0] ? entry[0] : 256;
    const WORD id = static_cast<WORD>(entry[12] | (entry[13] << 8));
    // Zero in best_id means nothing is chosen yet, so the first image is taken at any width. On a
    // tie the earlier one stays: for size 24, widths 16 and 32 are both 8 away and the one listed
    // first wins.
    if (best_id == 0 || std::abs(width - size) < best_distance) {
      best_id = id;
      best_distance = std::abs(width - size);
    }
  }
  if (best_id == 0) return nullptr;
  const resources::ResourceEntry* image = file->file.Find(RT_ICON, MAKEINTRESOURCE(best_id));
  if (!image) return nullptr;
  HBITMAP mask = nullptr;
  const HBITMAP colour = resources::DecodePackedDib(image->data, 2, &mask);
  HICON icon = nullptr;
  // An image that yields no mask gives no icon, and the caller falls back to a drawn one.
  if (colour && mask) {
    ICONINFO info{TRUE, 0, 0, mask, colour};
    icon = CreateIconIndirect(&info);
  }
  if (colour) DeleteObject(colour);
  if (mask) DeleteObject(mask);
  return icon;
}

}  // namespace ce::shell
