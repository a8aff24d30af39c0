/*
 * Draws the hold's progress straight onto the window, outside its WM_PAINT handling. Show adds
 * only the dots still missing, with shown_ as the count so far, and the destructor has the window
 * repaint the area they covered.
 */
#include "shell/gesture/hold_circle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ce/gdi.h"
#include "gwes/screen/display_config.h"
#include "shell/gdi_owner.h"

namespace ce::shell {
namespace {

constexpr int kDots = 8;
constexpr int kRadiusAt96 = 12;
constexpr int kDotRadiusAt96 = 2;
constexpr COLORREF kDotColour = RGB(0x31, 0x4A, 0x7B);

}  // namespace

HoldCircle::HoldCircle(HWND hwnd, POINT centre) : hwnd_(hwnd), centre_(centre) {}

HoldCircle::~HoldCircle() {
  if (shown_ == 0 || !IsWindow(hwnd_)) return;
  const RECT area = Area();
  InvalidateRect(hwnd_, &area, TRUE);
  UpdateWindow(hwnd_);
}

RECT HoldCircle::Area() const {
  // The extra pixel absorbs rounding, as the sum is scaled here but Show scales each radius
  // separately. At 96 DPI the reach is 12 + 2 + 1 = 15.
  const int reach = gwes::ScaleForDpi(kRadiusAt96 + kDotRadiusAt96) + 1;
  return {centre_.x - reach, centre_.y - reach, centre_.x + reach + 1, centre_.y + reach + 1};
}

void HoldCircle::Show(double fraction) {
  // Truncation shows a dot only once its eighth is complete: 0.49 gives 3 dots, 0.5 gives 4.
  const int wanted = std::min(kDots, static_cast<int>(fraction * kDots));
  if (wanted <= shown_) return;
  HDC dc = GetDC(hwnd_);
  if (!dc) return;
  const GdiOwner<HBRUSH> brush(CreateSolidBrush(kDotColour));
  const SelectedObject selected_brush(dc, brush.get());
  const SelectedObject selected_pen(dc, GetStockObject(NULL_PEN));
  const int radius = gwes::ScaleForDpi(kRadiusAt96);
  const int dot = gwes::ScaleForDpi(kDotRadiusAt96);
  for (; shown_ < wanted; ++shown_) {
    // Clockwise from twelve o'clock.
    const double angle = 2 * std::numbers::pi * shown_ / kDots;
    const int x = centre_.x + static_cast<int>(std::lround(radius * std::sin(angle)));
    // Subtracted because y grows downwards, which puts dot 0 straight above the centre.
    const int y = centre_.y - static_cast<int>(std::lround(radius * std::cos(angle)));
    Ellipse(dc, x - dot, y - dot, x + dot + 1, y + dot + 1);
  }
  ReleaseDC(hwnd_, dc);
}

}  // namespace ce::shell
