// The image-list calls the grid uses, under the platform's names and signatures: libce has no
// image lists yet, so the grid keeps this small one of its own. Images keep their masked pixels
// as a key colour and are drawn keyed, so a later background colour does not show through.
#pragma once

#include <windows.h>

namespace foundation::grid {

inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR16 = 0x0010;
inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// `mask`: 1 where the image is transparent; may be null.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST list, int index);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);

}  // namespace foundation::grid
