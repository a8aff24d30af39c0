/*
 * Implements the image list calls on top of plain GDI bitmaps. A list handle is a pointer to an
 * ImageListData, which owns one screen-format bitmap per image. Transparency is settled when an
 * image is added: masked pixels are overwritten with a key colour, and drawing skips that colour,
 * so no mask is stored.
 */
#include "foundation/grid/image_list.h"

#include <memory>
#include <vector>

#include "foundation/handles/gdi_handles.h"

namespace foundation::grid {
namespace {

// A picture pixel that already has this colour is left out as well when a masked list is drawn
// transparently.
constexpr COLORREF kKey = 0xFF00FF;

struct ImageListData {
  int width = 0;
  int height = 0;
  bool masked = false;
  COLORREF background = 0xFFFFFFFF;
  std::vector<UniqueBitmap> images;
};

ImageListData* Data(HIMAGELIST list) { return reinterpret_cast<ImageListData*>(list); }

}  // namespace

// Of the flags only ILC_MASK has an effect, and the two counts are ignored because the vector
// grows as needed.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  if (cx <= 0 || cy <= 0) return nullptr;
  auto data = std::make_unique<ImageListData>();
  data->width = cx;
  data->height = cy;
  data->masked = (flags & ILC_MASK) != 0;
  return reinterpret_cast<HIMAGELIST>(data.release());
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (!list) return FALSE;
  std::unique_ptr<ImageListData> owned(Data(list));
  return TRUE;
}

// Copies the image, so the caller keeps its own bitmaps. Neither may be selected into another
// device context during the call.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  ImageListData* data = Data(list);
  if (!data || !image) return -1;
  ScreenDC screen;
  UniqueBitmap copy(CreateCompatibleBitmap(screen.get(), data->width, data->height));
  if (!copy) return -1;
  {
    BitmapContext target(copy.get());
    BitmapContext source(image);
    BitBlt(target.get(), 0, 0, data->width, data->height, source.get(), 0, 0, SRCCOPY);
    if (data->masked && mask) {
      BitmapContext holes(mask);
      for (int y = 0; y < data->height; ++y)
        for (int x = 0; x < data->width; ++x)
          if (GetPixel(holes.get(), x, y) != 0) SetPixel(target.get(), x, y, kKey);
    }
  }
  data->images.push_back(std::move(copy));
  return static_cast<int>(data->images.size()) - 1;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
  ImageListData* data = Data(list);
  if (!data) return FALSE;
  if (index == -1) {
    data->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(data->images.size())) return FALSE;
  // Later images move down by one: after removing index 1, the former index 2 is drawn as 1.
  // Indexes kept elsewhere do not follow.
  data->images.erase(data->images.begin() + index);
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
  ImageListData* data = Data(list);
  if (!data || index < 0 || index >= static_cast<int>(data->images.size())) return FALSE;
  HBITMAP image = data->images[index].get();
  if ((style & ILD_TRANSPARENT) && data->masked)
    return TransparentImage(dc, x, y, data->width, data->height, image, 0, 0, data->width, data->height, kKey);
  BitmapContext source(image);
  return BitBlt(dc, x, y, data->width, data->height, source.get(), 0, 0, SRCCOPY);
}

// Stores the colour and returns the previous one. Drawing does not use it; the grid reads it back
// to fill the space around an added picture.
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour) {
  ImageListData* data = Data(list);
  if (!data) return 0xFFFFFFFF;
  return std::exchange(data->background, colour);
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
  const ImageListData* data = Data(list);
  return data ? data->background : 0xFFFFFFFF;
}

int ImageList_GetImageCount(HIMAGELIST list) {
  const ImageListData* data = Data(list);
  return data ? static_cast<int>(data->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  const ImageListData* data = Data(list);
  // On failure the outputs are left untouched, so callers set them to 0 beforehand.
  if (!data || !cx || !cy) return FALSE;
  *cx = data->width;
  *cy = data->height;
  return TRUE;
}

}  // namespace foundation::grid
