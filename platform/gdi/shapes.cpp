// Lines and shapes: MoveToEx / LineTo, Polyline, Polygon, Rectangle, RoundRect, Ellipse. Lines leave
// out their end point; shapes fill their inside with the brush and draw the frame with the pen,
// inside the bounding rectangle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ce/errors.h"
#include "gdi/paint.h"

using namespace ce::gdi;

namespace {

// Dashes count steps along the longer axis: 18 plotted, then 6 skipped, a period of 24. The count
// starts at 0 in each StrokeLine call, so each segment of a Polyline or Polygon begins with a
// fresh dash.
constexpr int kDashOn = 18;
constexpr int kDashOff = 6;

// Paints one step of a stepped line. A wider pen stamps a square around the point: width 3 covers
// x - 1 to x + 1, width 4 covers x - 2 to x + 1.
void Plot(DeviceContext& dc, int x, int y, const Pen& pen) {
  if (pen.width <= 1) {
    if (dc.Clip().Contains(x, y)) WritePixel(dc.target(), x, y, pen.colour);
    return;
  }
  const int half = pen.width / 2;
  FillSolid(dc, RECT{x - half, y - half, x - half + pen.width, y - half + pen.width}, pen.colour);
}

// Lines longer than this are first cut to the visible area, so that a wild coordinate cannot make
// the stepping run for billions of pixels; shorter lines keep their exact pixels.
constexpr LONG kLongLine = 1 << 15;

// Cuts the segment to the rectangle (Liang-Barsky); false when nothing of it is inside.
bool CutToRect(POINT& a, POINT& b, const RECT& r) {
  // The visible part is kept as a range of t along the segment, where 0 is a and 1 is b.
  double t0 = 0, t1 = 1;
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  // Each edge (left, right, top, bottom) turns into the condition p * t <= q.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(a.x) - r.left, static_cast<double>(r.right) - a.x,
                       static_cast<double>(a.y) - r.top, static_cast<double>(r.bottom) - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge, so dividing by p is impossible. It lies either
    // wholly outside or is not limited by this edge.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p enters through the edge and raises t0; a positive one leaves and lowers t1.
    // From x = 0 to 100000 with edges at 10 and 240, t0 becomes 0.0001 and t1 0.0024, which gives
    // x = 10 and x = 240.
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  // Both new ends are measured from the old a, so it must be saved before a is overwritten.
  const POINT from = a;
  a = POINT{static_cast<LONG>(std::lround(from.x + t0 * dx)), static_cast<LONG>(std::lround(from.y + t0 * dy))};
  b = POINT{static_cast<LONG>(std::lround(from.x + t1 * dx)), static_cast<LONG>(std::lround(from.y + t1 * dy))};
  return true;
}

// From a to b in target coordinates, b itself left out.
void StrokeLine(DeviceContext& dc, POINT a, POINT b, const Pen& pen) {
  if (pen.IsNull()) return;
  // The differences are taken as doubles because two far-apart LONG values could overflow.
  if (std::abs(static_cast<double>(b.x) - a.x) > kLongLine || std::abs(static_cast<double>(b.y) - a.y) > kLongLine) {
    RECT area = dc.Clip().Bounds();
    // The margin puts the cut ends outside the clip, so the left-out end point is not missed and a
    // wide pen centred just outside still reaches in. A dash pattern then starts at the cut, not
    // at the original a.
    area = RECT{area.left - pen.width - 1, area.top - pen.width - 1, area.right + pen.width + 1, area.bottom + pen.width + 1};
    if (!CutToRect(a, b, area)) return;
  }
  // Only thin pens are dashed; a wider PS_DASH pen draws a solid line.
  const bool dashed = pen.style == PS_DASH && pen.width <= 1;
  if (!dashed && (a.x == b.x || a.y == b.y)) {
    // Straight lines are rectangles of the pen's width.
    const int half = pen.width / 2;
    // The + 1 terms keep a and drop b in both directions: x from 2 to 5 gives [2, 5), while 5 to 2
    // gives [3, 6), which is pixels 5, 4 and 3.
    RECT r = a.y == b.y ? RECT{std::min(a.x, b.x + 1), a.y - half, std::max(a.x + 1, b.x), a.y - half + pen.width}
                        : RECT{a.x - half, std::min(a.y, b.y + 1), a.x - half + pen.width, std::max(a.y + 1, b.y)};
    // For a zero-length line the rectangle above would still be one pixel long, yet nothing may be
    // drawn because the end point is left out.
    if (a.x == b.x && a.y == b.y) return;
    FillSolid(dc, r, pen.colour);
    return;
  }
  // Bresenham stepping with dy held negative, so one error term serves every direction. From (0,
  // 0) to (4, 2) it plots (0, 0), (1, 1), (2, 1) and (3, 2), then stops on reaching b.
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  int x = a.x, y = a.y, step = 0;
  while (x != b.x || y != b.y) {
    if (!dashed || step % (kDashOn + kDashOff) < kDashOn) Plot(dc, x, y, pen);
    ++step;
    // Both tests must see the error from before this step; a diagonal step passes both and moves x
    // and y together.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// A rounded rectangle [l, r) x [t, b) with corner ellipses of cw x ch, as one span per row.
struct RoundShape {
  RECT box;
  // Half axes of the corner ellipses.
  double rx, ry;

  RoundShape(RECT box, int cw, int ch) : box(box) {
    // A corner cannot exceed the box before halving: cw = 50 on a box 20 wide gives rx = 10, so
    // the left and right arcs just meet.
    rx = std::clamp<double>(cw, 0, static_cast<double>(box.right) - box.left) / 2.0;
    ry = std::clamp<double>(ch, 0, static_cast<double>(box.bottom) - box.top) / 2.0;
  }
  bool Empty() const { return box.right <= box.left || box.bottom <= box.top; }
  // Columns [x0, x1) of row y; x0 >= x1 when the row is outside.
  void Span(int y, int& x0, int& x1) const {
    if (Empty() || y < box.top || y >= box.bottom) {
      x0 = x1 = 0;
      return;
    }
    double inset = 0;
    if (rx > 0 && ry > 0) {
      // The row is sampled at its centre. dy is its distance into a corner zone and stays 0 in the
      // straight middle part.
      const double c = y + 0.5;
      double dy = 0;
      if (c < box.top + ry) dy = box.top + ry - c;
      else if (c > box.bottom - ry) dy = c - (box.bottom - ry);
      // Ellipse equation solved for the row. With a 10 x 10 box and rx = ry = 5, the top row has
      // dy = 4.5 and f = 0.19, so the inset is 2.82, rounded to 3, leaving four pixels.
      const double f = std::max(0.0, 1.0 - (dy / ry) * (dy / ry));
      inset = rx - rx * std::sqrt(f);
    }
    const int i = static_cast<int>(std::lround(inset));
    x0 = box.left + i;
    x1 = box.right - i;
  }
};

void DrawRoundShape(DeviceContext& dc, RECT box, int cw, int ch) {
  const Pen* pen = dc.state.pen && !dc.state.pen->IsNull() ? dc.state.pen.get() : nullptr;
  const Brush* brush = dc.state.brush && !dc.state.brush->IsNull() ? dc.state.brush.get() : nullptr;
  if (!pen) {
    // Without a pen the shape covers one pixel less to the right and bottom.
    box.right -= 1;
    box.bottom -= 1;
  }
  const RoundShape outer(box, cw, ch);
  const int w = pen ? pen->width : 0;
  // Taking the pen width off each side and twice that off the corner axes keeps the frame even
  // round the arcs. Without a pen w is 0, so inner equals outer and the brush covers the whole
  // shape.
  const RoundShape inner(RECT{box.left + w, box.top + w, box.right - w, box.bottom - w}, cw - 2 * w, ch - 2 * w);
  const RECT visible = dc.Clip().Bounds();
  for (int y = std::max(box.top, visible.top); y < std::min(box.bottom, visible.bottom); ++y) {
    int o0, o1, i0, i1;
    outer.Span(y, o0, o1);
    if (o0 >= o1) continue;
    inner.Span(y, i0, i1);
    // Rows within the pen's width of the top or bottom have no inside, so the whole span is frame.
    if (i0 >= i1) {
      if (pen) FillSolid(dc, RECT{o0, y, o1, y + 1}, pen->colour);
      else if (brush) FillBrush(dc, RECT{o0, y, o1, y + 1}, *brush);
      continue;
    }
    if (pen) {
      // Rounding may make both spans equally wide on a row; this keeps at least one frame pixel on
      // each side.
      i0 = std::max(i0, o0 + 1);
      i1 = std::min(i1, o1 - 1);
      FillSolid(dc, RECT{o0, y, i0, y + 1}, pen->colour);
      FillSolid(dc, RECT{i1, y, o1, y + 1}, pen->colour);
    }
    if (brush && i0 < i1) FillBrush(dc, RECT{i0, y, i1, y + 1}, *brush);
  }
}

std::vector<POINT> ToTarget(const DeviceContext& dc, const POINT* points, int count) {
  std::vector<POINT> out(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(i)] = POINT{dc.ToTargetX(points[i].x), dc.ToTargetY(points[i].y)};
  return out;
}

// Alternate (even-odd) filling, sampling each pixel at its centre.
void FillPolygon(DeviceContext& dc, const std::vector<POINT>& p, const Brush& brush) {
  // Needs at least one point; Polygon has already refused fewer than two.
  LONG top = p[0].y, bottom = p[0].y;
  for (const POINT& q : p) {
    top = std::min(top, q.y);
    bottom = std::max(bottom, q.y);
  }
  std::vector<double> crossings;
  const RECT visible = dc.Clip().Bounds();
  for (LONG y = std::max(top, visible.top); y < std::min(bottom, visible.bottom); ++y) {
    const double c = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < p.size(); ++i) {
      const POINT a = p[i], b = p[(i + 1) % p.size()];
      // Counts an edge only when its ends lie on different sides of the row centre. Horizontal
      // edges drop out here, which also keeps the division below from dividing by zero.
      if ((a.y <= c) == (b.y <= c)) continue;
      crossings.push_back(a.x + (c - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    // A closed outline crosses a row an even number of times, so sorted crossings pair up as enter
    // and leave.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Picks the pixels whose centres lie between the crossings: 2.3 and 5.6 give columns 2 to 5.
      // Shapes sharing an edge therefore do not overlap.
      const int x0 = static_cast<int>(std::ceil(crossings[i] - 0.5)), x1 = static_cast<int>(std::ceil(crossings[i + 1] - 0.5));
      FillBrush(dc, RECT{x0, y, x1, y + 1}, brush);
    }
  }
}

}  // namespace

extern "C" {

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  if (previous) *previous = dc->state.position;
  // Stored in logical coordinates; LineTo converts it only when drawing.
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  const POINT from = dc->state.position;
  if (dc->state.pen) {
    StrokeLine(*dc, POINT{dc->ToTargetX(from.x), dc->ToTargetY(from.y)}, POINT{dc->ToTargetX(x), dc->ToTargetY(y)},
               *dc->state.pen);
  }
  // The position moves even without a pen. The pixel left out here is drawn as the start of the
  // next LineTo, so joined lines have neither gap nor double pixel.
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  if (!points || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!dc->state.pen) return TRUE;
  const auto p = ToTarget(*dc, points, count);
  // The current position is neither used nor moved.
  for (std::size_t i = 0; i + 1 < p.size(); ++i) StrokeLine(*dc, p[i], p[i + 1], *dc->state.pen);
  return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  if (!points || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto p = ToTarget(*dc, points, count);
  // The fill comes first so that the outline lands on top of it.
  if (dc->state.brush && !dc->state.brush->IsNull()) FillPolygon(*dc, p, *dc->state.brush);
  if (dc->state.pen) {
    // The modulo joins the last point back to the first.
    for (std::size_t i = 0; i < p.size(); ++i) StrokeLine(*dc, p[i], p[(i + 1) % p.size()], *dc->state.pen);
  }
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  // Zero corner sizes give zero radii, hence square corners.
  return RoundRect(handle, left, top, right, bottom, 0, 0);
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int corner_width, int corner_height) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  // Corners may come in any order; they are sorted before conversion.
  RECT box = dc->ToTarget(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
  DrawRoundShape(*dc, box, corner_width, corner_height);
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  const auto span = [](int a, int b) {
    // The subtraction is done in 64 bits, since -2000000000 to 2000000000 does not fit an int.
    // Corners as large as the box turn the rounded rectangle into an ellipse.
    return static_cast<int>(std::min<std::int64_t>(std::abs(std::int64_t{b} - a), kCoordinateLimit));
  };
  return RoundRect(handle, left, top, right, bottom, span(left, right), span(top, bottom));
}

}  // extern "C"
