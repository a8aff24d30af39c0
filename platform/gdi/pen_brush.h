// Pens and brushes: what lines and fills are drawn with.
#pragma once

#include <memory>

#include "gdi/gdi_object.h"

namespace ce::gdi {

class Bitmap;

class Pen final : public GdiObject {
 public:
  Pen(int style, int width, COLORREF colour)
      : GdiObject(ObjectKind::kPen), style(style), width(width < 1 ? 1 : width), colour(colour) {}
  bool IsNull() const { return style == PS_NULL; }

  const int style;
  const int width;  // in pixels; 0 asks for 1
  const COLORREF colour;
};

class Brush final : public GdiObject {
 public:
  explicit Brush(COLORREF colour) : GdiObject(ObjectKind::kBrush), style(BS_SOLID), colour(colour) {}
  Brush() : GdiObject(ObjectKind::kBrush), style(BS_NULL), colour(0) {}
  explicit Brush(std::shared_ptr<Bitmap> pattern)
      : GdiObject(ObjectKind::kBrush), style(BS_PATTERN), colour(0), pattern(std::move(pattern)) {}
  bool IsNull() const { return style == BS_NULL; }

  const UINT style;
  const COLORREF colour;
  // A copy of the pattern's pixels: the brush keeps them when the bitmap is deleted.
  const std::shared_ptr<Bitmap> pattern;
};

}  // namespace ce::gdi
