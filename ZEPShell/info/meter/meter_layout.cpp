/*
 * Does the meter's geometry as plain arithmetic on the values passed in, without drawing or kept
 * state. Zep1Extent sizes the item around its text and picture, and PlaceZep1 later divides that
 * item again, so both must use the same gap and the same reading of the position. BarPartOf turns
 * a percent into the piece of the bar picture to draw and where it goes.
 */
#include "info/meter/meter_layout.h"

#include <algorithm>

#include "info/meter/meter_kinds.h"

// Three pixels at 96 dpi, scaled and rounded to the nearest: at 120 dpi (360 + 48) / 96 gives 4.
int MeterGap(int dpi) { return (3 * dpi + 48) / 96; }

SIZE Zep1Extent(SIZE line1, SIZE line2, bool hasLine2, SIZE picture, std::int32_t position, int dpiX, int dpiY) {
  int width = std::max(line1.cx, line2.cx);
  int height = std::max(line1.cy, line2.cy);
  // Both lines get the height of the taller one: 12 and 14 make 28.
  if (hasLine2) height *= 2;
  const MeterTextPosition where = MeterTextPositionOf(position);
  if (where == kMeterTextLeft || where == kMeterTextRight) {
    width += picture.cx + MeterGap(dpiX);
  } else {
    height += picture.cy + MeterGap(dpiY);
  }
  // A picture larger than the text sets the size: beside one line of 12, a picture 32 high makes
  // the item 32 high.
  return SIZE{std::max<LONG>(width, picture.cx), std::max<LONG>(height, picture.cy)};
}

Zep1Placement PlaceZep1(const RECT& item, SIZE picture, int lineHeight, std::int32_t position, bool hasLine2, int dpiX,
                        int dpiY) {
  const int l = item.left, t = item.top, r = item.right, b = item.bottom;
  const int iw = picture.cx, ih = picture.cy;
  // Centres a block of two lines: in an item 32 high with lines of 12 it starts at 4, and the
  // second line at 16. It may lie above the item: a height of 16 gives -4, and a single line's
  // band of -4 to 20 is still centred on 8.
  const int besideTop = t + (b - t - 2 * lineHeight) / 2;
  Zep1Placement out;
  switch (MeterTextPositionOf(position)) {
    case kMeterTextLeft:
      out.picture = POINT{r - iw, t + (b - t - ih) / 2};
      out.band = RECT{l, besideTop, r - iw - MeterGap(dpiX), besideTop + lineHeight};
      out.alignment = DT_RIGHT;
      break;
    case kMeterTextAbove:
      out.picture = POINT{l + (r - l - iw) / 2, b - ih};
      out.band = RECT{l, t, r, t + lineHeight};
      out.alignment = DT_CENTER;
      break;
    case kMeterTextBelow:
      out.picture = POINT{l + (r - l - iw) / 2, t};
      // Leaves the last line height to the second line; for a single line the adjustment after the
      // switch gives it back.
      out.band = RECT{l, t + ih + MeterGap(dpiY), r, b - lineHeight};
      out.alignment = DT_CENTER;
      break;
    case kMeterTextRight:
      out.picture = POINT{l, t + (b - t - ih) / 2};
      out.band = RECT{l + MeterGap(dpiX) + iw, besideTop, r, besideTop + lineHeight};
      out.alignment = DT_LEFT;
      break;
  }
  // A single line is centred in the two line heights beside or below the picture. Above it the
  // item holds one line height only: a band reaching further would put the line over the picture.
  if (!hasLine2 && MeterTextPositionOf(position) != kMeterTextAbove) out.band.bottom += lineHeight;
  return out;
}

namespace {

// The part cut to the source picture, the destination moved with it.
std::optional<BarPart> Inside(BarPart part, SIZE source) {
  const int left = std::max(part.sourceX, 0);
  const int top = std::max(part.sourceY, 0);
  // Added as long long, so a large offset and width cannot overflow before the cut.
  const int right = std::min<long long>(static_cast<long long>(part.sourceX) + part.width, source.cx);
  const int bottom = std::min<long long>(static_cast<long long>(part.sourceY) + part.height, source.cy);
  if (right <= left || bottom <= top) return std::nullopt;
  // With sourceX -3 and width 10, columns 0 to 7 remain and the destination moves 3 to the right.
  part.x += left - part.sourceX;
  part.y += top - part.sourceY;
  part.width = right - left;
  part.height = bottom - top;
  part.sourceX = left;
  part.sourceY = top;
  return part;
}

}  // namespace

std::optional<BarPart> BarPartOf(const BarGeometry& g) {
  const RECT& b = g.bar;
  const int bw = b.right - b.left;
  const int bh = b.bottom - b.top;
  const int p = g.percent;
  const int l = g.item.left, t = g.item.top, r = g.item.right;
  BarPart part;
  if (g.direction == kMeterHorizontal) {
    const int fill = static_cast<int>(p * static_cast<double>(bw) * 0.01);
    if (g.pocketPlus) {
      // Takes the unfilled rest: a bar 100 wide at 30 percent gives a part 70 wide that starts at
      // 30, and at 100 percent none.
      if (bw - fill <= 0 || bh <= 0) return std::nullopt;
      part = BarPart{l + b.left + fill, t + b.top, bw - fill, bh, b.left + fill, b.top};
    } else {
      if (fill <= 0 || bh <= 0) return std::nullopt;
      if (g.opposite) {
        // Grows from the item's right edge and shows the picture's right end: a fill of 30 in an
        // item ending at 100 starts at 70.
        part = BarPart{r - fill, t + b.top, fill, bh, g.source.cx - fill, b.top};
      } else {
        // The charging picture is read from one column further right; if it is only as wide as the
        // bar, a full fill of 100 is cut to 99 by Inside.
        part = BarPart{l + b.left, t + b.top, fill, bh, b.left + (g.chargingPicture ? 1 : 0), b.top};
      }
    }
  } else {
    const int fill = static_cast<int>(static_cast<long long>(p) * bh / 100);
    if (g.pocketPlus) {
      if (bw <= 0 || bh - fill <= 0) return std::nullopt;
      // The unfilled rest is at the top, so the full bar beneath seems to rise from the bottom.
      part = BarPart{l + b.left, t + b.top, bw, bh - fill, b.left, b.top};
    } else {
      if (bw <= 0 || fill <= 0) return std::nullopt;
      if (g.opposite) {
        part = BarPart{l + b.left, t, bw, fill, 0, 0};
      } else {
        // Rises from the bottom: with bar and background 80 high, 25 percent fills 20, drawn 60
        // below the top from source row 60.
        part = BarPart{l + b.left, t + bh - fill, bw, fill, 0, g.backgroundHeight - fill};
      }
    }
  }
  // The bar picture may be smaller than the background: a fill of 80 from a picture 60 wide is cut
  // to 60.
  return Inside(part, g.source);
}
