// A device context: where drawing goes (a memory DC's selected bitmap, or a surface such as a
// window's), the objects and settings it draws with, its clip, and the levels SaveDC keeps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/gdi_object.h"
#include "gdi/pen_brush.h"
#include "gdi/raster.h"
#include "gdi/region.h"
#include "gdi/text/font.h"

namespace ce::gdi {

// Coordinates are kept within +-2^28 so that sums and sizes of them cannot overflow; nothing a
// screen shows lies that far out.
inline constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 28;
inline LONG ClampCoordinate(std::int64_t v) {
  return static_cast<LONG>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}
// The rectangle at (x, y) of the given size, its edges clamped.
inline RECT RectOfSize(int x, int y, int width, int height) {
  return RECT{ClampCoordinate(x), ClampCoordinate(y), ClampCoordinate(std::int64_t{x} + width),
              ClampCoordinate(std::int64_t{y} + height)};
}

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
  Selection<Pen> pen;
  Selection<Brush> brush;
  Selection<Font> font;
  Selection<Bitmap> bitmap;  // memory DCs only
  COLORREF text_colour = 0x000000;
  COLORREF bk_colour = 0xFFFFFF;
  int bk_mode = OPAQUE;
  UINT text_align = TA_LEFT | TA_TOP;
  POINT position{0, 0};
  POINT brush_origin{0, 0};
  POINT viewport{0, 0};
  // The DC's own clip in device coordinates (before the surface origin); none = everything.
  std::optional<PixelRegion> clip;
};

class DeviceContext final : public GdiObject {
 public:
  enum class Type { kMemory, kSurface };

  explicit DeviceContext(Type type);

  Type type() const { return type_; }
  // The pixels drawing goes to; empty for a memory DC without a bitmap larger than nothing.
  const Raster& target() const;
  // Where device (0, 0) lies in the target.
  POINT origin() const { return origin_; }
  // Moves a surface DC onto another surface, origin and visible area (target coordinates).
  void SetSurface(const Raster& surface, POINT origin, const PixelRegion& visible);

  // Logical to target coordinates.
  int ToTargetX(std::int64_t x) const { return ClampCoordinate(x + state.viewport.x + origin_.x); }
  int ToTargetY(std::int64_t y) const { return ClampCoordinate(y + state.viewport.y + origin_.y); }
  RECT ToTarget(const RECT& r) const;

  // The effective clip in target coordinates: the visible area, the target's bounds and the DC's
  // own clip.
  const PixelRegion& Clip();
  void ClipChanged() { clip_valid_ = false; }

  // Calls f(x, y, w, h) for each piece of the target rectangle r that the clip lets through.
  template <class F>
  void ForEachClipped(const RECT& r, F&& f) {
    int count = 0;
    const pixman_box32_t* boxes = Clip().Boxes(count);
    for (int i = 0; i < count; ++i) {
      const int left = std::max<int>(r.left, boxes[i].x1), right = std::min<int>(r.right, boxes[i].x2);
      const int top = std::max<int>(r.top, boxes[i].y1), bottom = std::min<int>(r.bottom, boxes[i].y2);
      if (left < right && top < bottom) f(left, top, right - left, bottom - top);
    }
  }

  // Selecting a bitmap into a memory DC changes its target.
  void BitmapChanged() { clip_valid_ = false; }

  DcState state;
  std::vector<DcState> saved;

 private:
  Type type_;
  Raster surface_;
  POINT origin_{0, 0};
  PixelRegion visible_;
  PixelRegion clip_;
  bool clip_valid_ = false;
};

// The DC behind a handle, or null (ERROR_INVALID_HANDLE set).
std::shared_ptr<DeviceContext> LookupDc(HDC dc);

// A fresh state with the default objects (black pen, white brush, system font).
DcState DefaultDcState();

}  // namespace ce::gdi
