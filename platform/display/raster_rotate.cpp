// The rotated blit, for clock hands and other turned pictures.
//
// Conventions: the angle is in radians, counter-clockwise on the screen (y grows downward), so
// pi / 2 turns a picture pointing to 3 o'clock into one pointing to 12. The picture turns about
// the centre of its pixel (width / 2, height / 2) (integer division), and that centre lands on
// the centre of target pixel (x, y); quarter turns thus move whole pixels exactly.
//
// Sampling is nearest: each target pixel takes the source pixel under its centre, found by
// turning the centre back by the angle. A pixel whose centre falls outside the source is left
// alone; through a mask it is blended by the mask's weight, else it is left out when it equals the
// source's colour key. Positions are stepped along a row in 16.16 fixed point, each row starting
// afresh from double precision, so errors cannot build up over the picture; the run of a row that
// samples inside the source is worked out once, so the loop over it checks nothing per pixel.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "ce/display_kit.h"
#include "display/blit_geometry.h"
#include "display/pixel_ops.h"
#include "display/pixel_surface.h"

namespace {

using ce::display::Pixel;

constexpr double kOne = 65536.0;

struct Turn {
  double cos;
  double sin;
  // Target offset of a source offset (both from the centres).
  double ToTargetX(double u, double v) const { return cos * u + sin * v; }
  double ToTargetY(double u, double v) const { return -sin * u + cos * v; }
};

std::optional<RECT> TurnedBounds(const Turn& t, int x, int y, int width, int height, const RECT& clip) {
  const double cx = width / 2 + 0.5, cy = height / 2 + 0.5;
  const double us[2] = {-cx, width - cx}, vs[2] = {-cy, height - cy};
  double left = 1e18, top = 1e18, right = -1e18, bottom = -1e18;
  for (const double u : us) {
    for (const double v : vs) {
      const double tx = t.ToTargetX(u, v), ty = t.ToTargetY(u, v);
      left = std::min(left, tx);
      right = std::max(right, tx);
      top = std::min(top, ty);
      bottom = std::max(bottom, ty);
    }
  }
  // One pixel of margin on each side covers rounding; pixels that sample outside are skipped.
  auto edge = [](double v) { return static_cast<LONG>(std::clamp(v, -1e9, 1e9)); };
  const RECT box{edge(std::floor(x + 0.5 + left) - 1), edge(std::floor(y + 0.5 + top) - 1),
                 edge(std::ceil(x + 0.5 + right) + 1), edge(std::ceil(y + 0.5 + bottom) + 1)};
  return ce::display::Intersect(box, clip);
}

long long FloorDiv(long long n, long long d) {  // d > 0
  const long long q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

long long CeilDiv(long long n, long long d) { return -FloorDiv(-n, d); }

// The steps t of [0, n) at which 0 <= f + t * a < limit.
std::pair<long long, long long> InsideRun(long long f, long long a, long long limit, long long n) {
  long long first = 0, end = n;
  if (a == 0) {
    if (f < 0 || f >= limit) end = 0;
  } else if (a > 0) {
    first = CeilDiv(-f, a);
    end = FloorDiv(limit - 1 - f, a) + 1;
  } else {
    first = CeilDiv(f - limit + 1, -a);
    end = FloorDiv(f, -a) + 1;
  }
  return {std::max(first, 0LL), std::min(end, n)};
}

}  // namespace

extern "C" {

// A source or mask that is also the target is not drawn: the picture would read its own output.
void RasterBlitRotated(RasterContext* context, int x, int y, float angle, PixelSurface* source, PixelSurface* mask) {
  if (context == nullptr || source == nullptr || !source->HasPixels() || !std::isfinite(angle)) return;
  if (mask != nullptr && !mask->HasPixels()) return;
  const auto clip = ce::display::TargetClip(*context);
  if (!clip || context->target == source || context->target == mask) return;
  int width = source->width(), height = source->height();
  if (mask != nullptr) {
    width = std::min(width, mask->width());
    height = std::min(height, mask->height());
  }
  const Turn turn{std::cos(static_cast<double>(angle)), std::sin(static_cast<double>(angle))};
  const auto box = TurnedBounds(turn, x, y, width, height, *clip);
  if (!box) return;

  const double cx = width / 2 + 0.5, cy = height / 2 + 0.5;
  // Turning back: source offset = (cos * u - sin * v, sin * u + cos * v) for target offset (u, v).
  const auto step_x = static_cast<long long>(std::llround(turn.cos * kOne));
  const auto step_y = static_cast<long long>(std::llround(turn.sin * kOne));
  const auto key = source->colour_key();
  PixelSurface& target = *context->target;
  for (int ty = box->top; ty < box->bottom; ++ty) {
    const double u = static_cast<double>(box->left) - x, v = static_cast<double>(ty) - y;
    long long fx = std::llround((cx + turn.cos * u - turn.sin * v) * kOne);
    long long fy = std::llround((cy + turn.sin * u + turn.cos * v) * kOne);
    const long long n = box->right - box->left;
    const auto [x_first, x_end] = InsideRun(fx, step_x, static_cast<long long>(width) << 16, n);
    const auto [y_first, y_end] = InsideRun(fy, step_y, static_cast<long long>(height) << 16, n);
    const long long first = std::max(x_first, y_first), end = std::min(x_end, y_end);
    fx += first * step_x;
    fy += first * step_y;
    Pixel* out = target.Row(ty) + box->left;
    for (long long t = first; t < end; ++t, fx += step_x, fy += step_y) {
      const int sx = static_cast<int>(fx >> 16), sy = static_cast<int>(fy >> 16);
      const Pixel s = source->Row(sy)[sx];
      if (mask != nullptr) {
        out[t] = ce::display::Blend(s, out[t], ce::display::MaskWeight(mask->Row(sy)[sx]));
      } else if (!key || s != *key) {
        out[t] = s;
      }
    }
  }
}

}  // extern "C"
