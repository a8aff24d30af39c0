// How a Meter paints what its last update read: the picture and text lines of the ZEP 1.x style,
// the background, bar part and text line of the two bar styles.
#include <optional>

#include "engine/items/item_host.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/surfaces/surface.h"
#include "info/meter/meter.h"
#include "info/meter/meter_layout.h"

namespace {

// Vertical centring works in DrawText only together with the single-line flag.
constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER;

RECT Moved(RECT area, int dx, int dy) {
  area.left += dx;
  area.right += dx;
  area.top += dy;
  area.bottom += dy;
  return area;
}

SIZE SizeOf(const DibImage& image) {
  return image.IsLoaded() ? SIZE{image.Width(), image.Height()} : SIZE{0, 0};
}

}  // namespace

// A style number outside the three draws nothing, just as LoadImages loads nothing for it.
void Meter::Draw(Surface* surface) {
  if (!surface) return;
  if (style == kMeterZep1) {
    DrawZep1(surface->dc);
  } else if (style == kMeterEnhanced || style == kMeterPocketPlus) {
    DrawBar(surface->dc);
  }
}

void Meter::DrawZep1(HDC dc) const {
  const ScreenMetrics& metrics = Host().Metrics();
  // Relies on the last layout: rect and lineHeight_ must come from the same font and lines that
  // are drawn here.
  const Zep1Placement placed =
      PlaceZep1(rect, SizeOf(image1_), lineHeight_, textPosition, !line2.empty(), metrics.dpiX, metrics.dpiY);
  if (image1_.IsLoaded()) image1_.Draw(dc, placed.picture.x, placed.picture.y, true);
  RECT band = placed.band;
  font.DrawText(dc, line1.c_str(), band, kOneLine | placed.alignment, true);
  if (line2.empty()) return;
  // Starts again from the untouched placement, one line height lower.
  band = Moved(placed.band, 0, lineHeight_);
  font.DrawText(dc, line2.c_str(), band, kOneLine | placed.alignment, true);
}

void Meter::DrawBar(HDC dc) const {
  if (image1_.IsLoaded()) {
    image1_.Draw(dc, rect.left, rect.top, true);
  } else {
    const foundation::UniqueBrush face(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
    FillRect(dc, &rect, face.get());
  }

  const bool pocketPlus = style == kMeterPocketPlus;
  // Only the Enhanced style has a charging bar, and if its picture is not loaded the ordinary bar
  // is shown while charging.
  const bool chargingPicture = !pocketPlus && charging && image3_.IsLoaded();
  const DibImage& bar = chargingPicture ? image3_ : image2_;
  if (bar.IsLoaded()) {
    const BarGeometry geometry{.item = rect,
                               .bar = barRect,
                               .percent = percent,
                               .direction = direction,
                               .pocketPlus = pocketPlus,
                               .opposite = opposite,
                               .chargingPicture = chargingPicture,
                               .source = SizeOf(bar),
                               .backgroundHeight = image1_.Height()};
    // For PocketPlus image2_ is the skin's empty bar, laid over the unfilled rest of the full one;
    // for Enhanced it is the full bar, laid over the filled share. So there is no part at 100
    // percent in the first case and at 0 in the second.
    if (const std::optional<BarPart> part = BarPartOf(geometry))
      bar.DrawPart(dc, part->x, part->y, part->width, part->height, part->sourceX, part->sourceY, true);
  }

  // An empty text rectangle, the default, means a bar without text.
  if (textRect.right - textRect.left <= 0 || textRect.bottom - textRect.top <= 0) return;
  // With the item at left 10, a textRect.left of 5 becomes 15 on the surface.
  RECT area = Moved(textRect, rect.left, rect.top);
  font.DrawText(dc, line1.c_str(), area, DT_CENTER | DT_NOCLIP | kOneLine, true);
}
