// The ImageList_ calls over ImageList, and the table of live lists behind the handles.
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "controls/imagelist/image_list.h"
#include "ce/errors.h"

namespace ce::controls {
namespace {

// Each list is keyed by its own address, so a handle can be looked up without being dereferenced.
struct LiveLists {
  std::mutex mutex;
  std::unordered_map<ImageList*, std::unique_ptr<ImageList>> lists;
};

LiveLists& Lists() {
  static LiveLists lists;
  return lists;
}

// A bitmap's pixels as top-down 0x00RRGGBB rows.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// GetDIBits converts the bitmap's own format to unpadded 32-bit rows, so masks and colour images
// can be handled alike. The result is empty for a null handle, one GetObject can't describe, or a
// read that returns fewer rows than asked for.
std::optional<Picture> ReadPicture(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || GetObject(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight == 0) return std::nullopt;
  Picture picture;
  picture.width = info.bmWidth;
  picture.height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  BITMAPINFO request{};
  request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  request.bmiHeader.biWidth = picture.width;
  request.bmiHeader.biHeight = -picture.height;
  request.bmiHeader.biPlanes = 1;
  request.bmiHeader.biBitCount = 32;
  request.bmiHeader.biCompression = BI_RGB;
  if (GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(picture.height), picture.pixels.data(), &request, DIB_RGB_COLORS) !=
      picture.height)
    return std::nullopt;
  return picture;
}

// Pixels that are white in a 1-bit mask (or equal to a key colour) are transparent.
std::vector<bool> Transparency(const Picture& picture, std::uint32_t key, int width, int height) {
  // Pixels start as opaque and only the overlap is compared: a 32-wide mask for a 48-wide image
  // leaves columns 32 to 47 opaque. The result has the image's size, not the mask's, because Store
  // indexes both with one offset.
  std::vector<bool> out(static_cast<std::size_t>(width) * height, false);
  for (int y = 0; y < std::min(height, picture.height); ++y)
    for (int x = 0; x < std::min(width, picture.width); ++x)
      out[static_cast<std::size_t>(y) * width + x] = (picture.pixels[static_cast<std::size_t>(y) * picture.width + x] & 0xFFFFFF) == key;
  return out;
}

// Sets the last error, which ImageListOf does not, so the calls below just return their own
// failure value for a bad handle.
ImageList* Checked(HIMAGELIST handle) {
  ImageList* list = ImageListOf(handle);
  if (!list) SetLastError(ERROR_INVALID_HANDLE);
  return list;
}

}  // namespace

ImageList* ImageListOf(HIMAGELIST handle) {
  auto* list = reinterpret_cast<ImageList*>(handle);
  LiveLists& lists = Lists();
  std::lock_guard lock(lists.mutex);
  return lists.lists.count(list) ? list : nullptr;
}

}  // namespace ce::controls

using ce::controls::ImageList;

extern "C" {

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
  // `initial` is only checked: the strip is first allocated when an image is added. At the 4096
  // limit one image takes 4096 * 4096 * 4 bytes, or 64 MiB.
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096 || initial < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto list = std::make_unique<ImageList>(cx, cy, flags, grow);
  ImageList* raw = list.get();
  auto& lists = ce::controls::Lists();
  std::lock_guard lock(lists.mutex);
  lists.lists.emplace(raw, std::move(list));
  return reinterpret_cast<HIMAGELIST>(raw);
}

BOOL ImageList_Destroy(HIMAGELIST handle) {
  auto& lists = ce::controls::Lists();
  // Declared outside the locked block, so the list and its GDI objects are destroyed after the
  // mutex is released.
  std::unique_ptr<ImageList> doomed;
  {
    std::lock_guard lock(lists.mutex);
    const auto found = lists.lists.find(reinterpret_cast<ImageList*>(handle));
    if (found == lists.lists.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    doomed = std::move(found->second);
    lists.lists.erase(found);
  }
  return TRUE;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask) {
  ImageList* list = ce::controls::Checked(handle);
  if (!list) return -1;
  const auto picture = ce::controls::ReadPicture(image);
  if (!picture || picture->height < list->cy()) return -1;
  std::vector<bool> transparent;
  // A mask given to a list without ILC_MASK is not even read; `transparent` stays empty and the
  // whole image is opaque.
  if (mask && list->masked()) {
    const auto bits = ce::controls::ReadPicture(mask);
    if (!bits) return -1;
    transparent = ce::controls::Transparency(*bits, 0xFFFFFF, picture->width, picture->height);
  }
  return list->Add(picture->pixels, transparent, picture->width);
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF mask_colour) {
  ImageList* list = ce::controls::Checked(handle);
  if (!list) return -1;
  const auto picture = ce::controls::ReadPicture(image);
  if (!picture || picture->height < list->cy()) return -1;
  // COLORREF keeps red in the low byte, while the pixels keep it in bits 16 to 23: RGB(255, 0,
  // 128) is 0x008000FF and becomes the key 0x00FF0080.
  const std::uint32_t key = (static_cast<std::uint32_t>(GetRValue(mask_colour)) << 16) |
                            (static_cast<std::uint32_t>(GetGValue(mask_colour)) << 8) | GetBValue(mask_colour);
  std::vector<bool> transparent;
  if (list->masked()) transparent = ce::controls::Transparency(*picture, key, picture->width, picture->height);
  return list->Add(picture->pixels, transparent, picture->width);
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon) {
  ImageList* list = ce::controls::Checked(handle);
  if (!list) return -1;
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return -1;
  // GetIconInfo creates both bitmaps for the caller to delete, so they get owners before any later
  // return could leak them.
  const ce::controls::UniqueBitmap colour(info.hbmColor);
  const ce::controls::UniqueBitmap mask(info.hbmMask);
  // A black-and-white icon has no colour bitmap and is rejected.
  if (!colour) return -1;
  // The icon is drawn at the list's size: a differently sized icon is scaled into a scratch bitmap.
  ce::controls::PixelStrip cell = ce::controls::PixelStrip::Create(list->cx(), list->cy());
  ce::controls::PixelStrip cell_mask = ce::controls::PixelStrip::Create(list->cx(), list->cy());
  if (!cell.valid() || !cell_mask.valid()) return -1;
  BITMAP size{};
  GetObject(colour.get(), sizeof size, &size);
  {
    ce::controls::UniqueDc source(CreateCompatibleDC(nullptr));
    HGDIOBJ old = SelectObject(source.get(), colour.get());
    StretchBlt(cell.dc.get(), 0, 0, list->cx(), list->cy(), source.get(), 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    // Selecting the mask also releases the colour bitmap, and restoring `old` releases the mask,
    // so neither is still selected when its owner deletes it.
    SelectObject(source.get(), mask.get());
    StretchBlt(cell_mask.dc.get(), 0, 0, list->cx(), list->cy(), source.get(), 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    SelectObject(source.get(), old);
  }
  const std::size_t pixels = static_cast<std::size_t>(list->cx()) * list->cy();
  std::vector<std::uint32_t> picture(cell.bits, cell.bits + pixels);
  std::vector<bool> transparent(pixels, false);
  // Only pixels that are pure white after scaling count as transparent.
  for (std::size_t i = 0; i < pixels; ++i) transparent[i] = (cell_mask.bits[i] & 0xFFFFFF) == 0xFFFFFF;
  if (!list->masked()) transparent.clear();
  // The cell is exactly cx wide, so Add appends a single image and returns its index. Other values
  // go to Replace, which rejects an index outside the current count.
  if (index == -1) return list->Add(picture, transparent, list->cx());
  return list->Replace(index, picture, transparent) ? index : -1;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index) {
  ImageList* list = ce::controls::Checked(handle);
  return list && list->Remove(index) ? TRUE : FALSE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style) {
  ImageList* list = ce::controls::Checked(handle);
  return list && list->Draw(index, dc, x, y, style) ? TRUE : FALSE;
}

BOOL ImageList_DrawEx(HIMAGELIST handle, int index, HDC dc, int x, int y, int, int, COLORREF background, COLORREF,
                      UINT style) {
  ImageList* list = ce::controls::Checked(handle);
  if (!list) return FALSE;
  // CLR_DEFAULT keeps the list's own background; another value, CLR_NONE included, replaces it for
  // this draw only. Nothing returns before the restore below, so a failed draw puts the old colour
  // back too. The unnamed parameters are ignored and the whole image is drawn.
  const COLORREF saved = background == CLR_DEFAULT ? list->background() : list->SetBackground(background);
  const bool drawn = list->Draw(index, dc, x, y, style);
  list->SetBackground(saved);
  return drawn ? TRUE : FALSE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF colour) {
  ImageList* list = ce::controls::Checked(handle);
  // CLR_NONE is also the old colour of a list that had no background, so this result alone does
  // not prove failure.
  return list ? list->SetBackground(colour) : CLR_NONE;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle) {
  ImageList* list = ce::controls::Checked(handle);
  return list ? list->background() : CLR_NONE;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
  ImageList* list = ce::controls::Checked(handle);
  return list ? list->count() : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
  ImageList* list = ce::controls::Checked(handle);
  // Both outputs are required: if either pointer is null, neither is written.
  if (!list || !cx || !cy) return FALSE;
  *cx = list->cx();
  *cy = list->cy();
  return TRUE;
}

}  // extern "C"
