// An icon or cursor: a colour picture and a 1-bit mask (1 = transparent), drawn by ANDing the mask
// and XORing the picture, as the platform does.
#pragma once

#include <memory>

#include "gdi/bitmap.h"

namespace ce::gdi {

class Icon final : public GdiObject {
 public:
  Icon() : GdiObject(ObjectKind::kIcon) {}
  std::shared_ptr<Bitmap> colour;  // null for a monochrome icon, whose mask holds both halves
  std::shared_ptr<Bitmap> mask;
  bool is_icon = true;
  DWORD hotspot_x = 0;
  DWORD hotspot_y = 0;

  int width() const { return mask->width(); }
  int height() const { return colour ? mask->height() : mask->height() / 2; }
};

// A private copy of a bitmap's pixels in the same format.
std::shared_ptr<Bitmap> CopyBitmap(const Bitmap& bitmap);

}  // namespace ce::gdi
