/*
 * Keeps a GDI bitmap, its description and its alpha in step. Free empties all three, and Create
 * starts with Free and ends by reading the new description, so Width and Height fit the bitmap
 * just made. The copying methods call Create for a bitmap of the same size and depth and then blit
 * the pixels over. The painting methods select the bitmap into a memory context for one call and
 * leave the alpha as it is.
 */
#include "foundation/images/dib_image.h"

#include <algorithm>

#include "foundation/handles/gdi_handles.h"
#include "foundation/images/section.h"

using foundation::BitmapContext;
using foundation::SelectedObject;
using foundation::UniqueBrush;
using foundation::UniquePen;

DibImage::DibImage(bool ownsPicture) : owns(ownsPicture) {}

DibImage::DibImage(LPCWSTR path, bool ownsPicture) : owns(ownsPicture) { Load(path, 1.0, false); }

DibImage::~DibImage() {
  if (owns) Free();
}

DibImage& DibImage::operator=(const DibImage& other) {
  if (this == &other) return *this;
  if (other.bitmap) {
    // CopyFrom does not carry the colour key or the ownership flag, so both follow by hand.
    CopyFrom(other);
    colorKey = other.colorKey;
    owns = other.owns;
  } else if (owns) {
    Free();
  }
  return *this;
}

void DibImage::Free() {
  if (bitmap) DeleteObject(bitmap);
  bitmap = nullptr;
  bitmapInfo = BITMAP{};
  // Clearing a vector keeps its memory, so the shrink asks for that back too. The constant alpha
  // and the colour key stay.
  alphaPlane.clear();
  alphaPlane.shrink_to_fit();
  hasAlpha = false;
}

void DibImage::ReadDescription() {
  bitmapInfo = BITMAP{};
  if (bitmap) GetObject(bitmap, sizeof(bitmapInfo), &bitmapInfo);
}

bool DibImage::Create(int width, int height, int bitsPerPixel, bool asSection) {
  Free();
  if (asSection) {
    Section section = MakeSection(width, height, bitsPerPixel);
    bitmap = section.bitmap.release();
  } else if (width > 0 && height > 0) {
    const foundation::ScreenDC screen;
    bitmap = bitsPerPixel == GetDeviceCaps(screen.get(), BITSPIXEL)
                 ? CreateCompatibleBitmap(screen.get(), width, height)
                 : CreateBitmap(width, height, 1, static_cast<UINT>(bitsPerPixel), nullptr);
  }
  ReadDescription();
  return bitmap != nullptr;
}

BYTE* DibImage::CreateAlpha() {
  // The size comes from the description, so Create must have run before. A 4 × 3 picture gets 12
  // bytes.
  alphaPlane.assign(static_cast<std::size_t>(std::max(0, Width())) * static_cast<std::size_t>(std::max(0, Height())), 0);
  hasAlpha = true;
  return alphaPlane.data();
}

void DibImage::SetConstantAlpha(BYTE value) {
  hasAlpha = true;
  constantAlpha = value;
}

BYTE DibImage::AlphaAt(int x, int y) const {
  // A plane, once there, wins over the constant alpha.
  if (alphaPlane.empty()) return constantAlpha;
  const int width = Width();
  const int height = Height();
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // The plane's last row is the picture's top line: in a 4 × 3 picture, pixel (1, 0) is byte (3 -
  // 1 - 0) × 4 + 1 = 9.
  return alphaPlane[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

void DibImage::CopyBitmap(HBITMAP source) {
  // The picture's own bitmap is turned away because Free would delete it before the copy.
  if (!source || source == bitmap) return;
  BITMAP from{};
  if (!GetObject(source, sizeof(from), &from)) return;
  Free();
  // GetObject gives a pixel address only for a section, so bmBits tells which kind to make.
  if (!Create(from.bmWidth, from.bmHeight, from.bmBitsPixel, from.bmBits != nullptr)) return;
  const BitmapContext target(bitmap);
  const BitmapContext origin(source);
  BitBlt(target.get(), 0, 0, from.bmWidth, from.bmHeight, origin.get(), 0, 0, SRCCOPY);
}

void DibImage::CopyFrom(const DibImage& other, HDC dc) {
  if (this == &other) return;
  Free();
  if (!other.bitmap) return;
  if (!Create(other.Width(), other.Height(), other.bitmapInfo.bmBitsPixel, other.bitmapInfo.bmBits != nullptr)) return;
  const BitmapContext target(bitmap, dc);
  const BitmapContext origin(other.bitmap, dc);
  BitBlt(target.get(), 0, 0, Width(), Height(), origin.get(), 0, 0, SRCCOPY);
  // The alpha is copied after Create, which drops any alpha through Free.
  hasAlpha = other.hasAlpha;
  alphaPlane = other.alphaPlane;
  constantAlpha = other.constantAlpha;
}

void DibImage::Fill(COLORREF color) { FillRect(0, 0, Width(), Height(), color); }

void DibImage::FillRect(int left, int top, int right, int bottom, COLORREF color) {
  if (!bitmap) return;
  const BitmapContext context(bitmap);
  const UniqueBrush brush(CreateSolidBrush(color));
  const RECT rect{left, top, right, bottom};
  ::FillRect(context.get(), &rect, brush.get());
}

void DibImage::SetPixel(int x, int y, COLORREF color) {
  if (!bitmap) return;
  const BitmapContext context(bitmap);
  ::SetPixel(context.get(), x, y, color);
}

void DibImage::DrawRectangle(COLORREF penColor, COLORREF brushColor, const RECT* rect) {
  if (!bitmap) return;
  const RECT area = rect ? *rect : RECT{0, 0, Width(), Height()};
  const BitmapContext context(bitmap);
  const UniquePen pen(CreatePen(PS_SOLID, 1, penColor));
  const UniqueBrush brush(CreateSolidBrush(brushColor));
  // Declared after the pen and brush, so these guards end first and put the old objects back
  // before the new ones are deleted.
  const SelectedObject selectedPen(context.get(), pen.get());
  const SelectedObject selectedBrush(context.get(), brush.get());
  Rectangle(context.get(), area.left, area.top, area.right, area.bottom);
}
