// How a Clock paints each of its faces from the time it last fetched.
#include <ce/display_kit.h>

#include <algorithm>

#include "foundation/surfaces/surface.h"
#include "info/clock/clock.h"

namespace {

// Counted in characters with the terminating null; "hh:mm tt" needs 9 when the day half has two
// letters.
constexpr int kDrawnTextCapacity = 20;

// An off-screen kit surface for the analog face, with the page's pixels under it copied in
// and copied back out once the face and picture hands are on it.
class FaceCanvas {
 public:
  // Creation can fail, and then the context is never initialised: check Ready before copying or
  // drawing.
  FaceCanvas(int width, int height) : pixels_(PixelSurfaceCreate(width, height)), width_(width), height_(height) {
    if (pixels_) RasterInit(&context_, pixels_.get());
  }
  bool Ready() const { return pixels_ != nullptr; }
  RasterContext* Context() { return &context_; }

  void CopyFrom(HDC source, int x, int y) { Copy(source, x, y, true); }
  void CopyTo(HDC target, int x, int y) { Copy(target, x, y, false); }

 private:
  // The canvas origin corresponds to (x, y) of the other DC in both directions. The surface's own
  // DC is held just for the blit and released before raster drawing goes on.
  void Copy(HDC other, int x, int y, bool inward) {
    const HDC dc = PixelSurfaceGetDC(pixels_.get());
    if (!dc) return;
    if (inward)
      BitBlt(dc, 0, 0, width_, height_, other, x, y, SRCCOPY);
    else
      BitBlt(other, x, y, width_, height_, dc, 0, 0, SRCCOPY);
    PixelSurfaceReleaseDC(pixels_.get(), dc);
  }

  PixelSurfacePtr pixels_;
  RasterContext context_{};
  int width_;
  int height_;
};

void DrawHandPicture(RasterContext* context, const AlphaImage& hand, POINT at, float angle) {
  RasterBlitRotated(context, at.x, at.y, angle, hand.GetSurface(false), hand.GetSurface(true));
}

}  // namespace

// An unknown kind falls to the analog face, matching the default in Rebuild, which loads that
// face's pictures.
void Clock::Draw(Surface* surface) {
  if (!surface) return;
  switch (kind) {
    case kClockDigital: DrawDigital(*surface); break;
    case kClockDigitImages: DrawDigitImages(*surface); break;
    default: DrawAnalog(*surface); break;
  }
}

void Clock::DrawAnalog(Surface& target) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  const int cx = rect.left + w / 2;
  const int cy = rect.top + h / 2;
  const int hour = displayedTime.wHour;
  const int minute = displayedTime.wMinute;

  // The canvas covers only the part of the clock the target can show: a clock far larger than the
  // page would otherwise cost a canvas of its whole size at every paint.
  RECT drawable{};
  // Both ERROR and NULLREGION are caught here; the empty rectangle then makes the test below fail,
  // and no canvas is made.
  if (GetClipBox(target.dc, &drawable) <= NULLREGION) drawable = RECT{};
  const RECT visible{std::max(rect.left, drawable.left), std::max(rect.top, drawable.top),
                     std::min(rect.right, drawable.right), std::min(rect.bottom, drawable.bottom)};
  if (w > 0 && h > 0 && visible.left < visible.right && visible.top < visible.bottom) {
    // The offset of the canvas within the clock. With the clock's left at -30 and the page
    // starting at 0 it is 30, so a face as wide as the clock is drawn at -30 on the canvas and its
    // hidden part is cut off.
    const int originX = visible.left - rect.left;
    const int originY = visible.top - rect.top;
    FaceCanvas canvas(visible.right - visible.left, visible.bottom - visible.top);
    if (canvas.Ready()) {
      // The page's pixels must be there first, since the face is drawn over them and the whole
      // canvas is copied back.
      canvas.CopyFrom(target.dc, visible.left, visible.top);
      face_.Draw(canvas.Context(), (w - face_.Width()) / 2 - originX, (h - face_.Height()) / 2 - originY);
      // Both pictures are needed; with one missing neither hand is drawn, and the line hands below
      // do not step in.
      if (imageHands && hourHand_.IsLoaded() && minuteHand_.IsLoaded()) {
        const float hourAngle = HourImageAngle(hour, minute);
        const float minuteAngle = MinuteImageAngle(minute);
        // The centre is passed in canvas coordinates: in the example above, a clock 200 wide has
        // cx at 70 and visible.left at 0, which gives 70.
        DrawHandPicture(canvas.Context(), hourHand_,
                        ImageHandCentre(cx - visible.left, cy - visible.top, hourAngle, hourHand_.Width(), hourPivotX,
                                        hourPivotY),
                        hourAngle);
        DrawHandPicture(canvas.Context(), minuteHand_,
                        ImageHandCentre(cx - visible.left, cy - visible.top, minuteAngle, minuteHand_.Width(),
                                        minutePivotX, minutePivotY),
                        minuteAngle);
      }
      canvas.CopyTo(target.dc, visible.left, visible.top);
    }
  }
  if (imageHands) return;
  // Lines go straight onto the target after the canvas has been copied back, or the copy would
  // cover them. They are drawn even if no canvas could be made. The minute hand comes second and
  // lies on top.
  const POINT hourEnd = LineHandEnd(cx, cy, hourHandLength, HourLineAngle(hour, minute));
  target.DrawLine(cx, cy, hourEnd.x, hourEnd.y, static_cast<COLORREF>(hourHandColor), hourHandWidth);
  const POINT minuteEnd = LineHandEnd(cx, cy, minuteHandLength, MinuteLineAngle(minute));
  target.DrawLine(cx, cy, minuteEnd.x, minuteEnd.y, static_cast<COLORREF>(minuteHandColor), minuteHandWidth);
}

void Clock::DrawDigital(Surface& target) {
  // The visible rectangle is needed here, because rect.left is the anchor of a centred or
  // right-aligned text.
  RECT area = *GetRect();
  const UINT flags = DigitalTextFlags(alignment);
  const DigitalPictures pictures = DigitalPicturesFor(leadingZero, twelveHour, showAmPm);
  if (fadedBackground) {
    RECT back = area;
    // The faded zeros go first, so the time is painted over them; both use the same flags so that
    // they line up.
    fadedFont_.DrawText(target.dc, pictures.background.c_str(), back, flags, true);
  }
  WCHAR text[kDrawnTextCapacity] = {};
  GetTimeFormat(LOCALE_NEUTRAL, TIME_NOSECONDS, &displayedTime, pictures.time.c_str(), text, kDrawnTextCapacity);
  font.DrawText(target.dc, text, area, flags, true);
}

void Clock::DrawDigitImages(Surface& target) {
  WCHAR text[kDrawnTextCapacity] = {};
  // The same locale and default format as in LoadDigitPictures, so the text agrees with the day
  // half decided there.
  GetTimeFormat(LOCALE_SYSTEM_DEFAULT, TIME_NOSECONDS, &displayedTime, nullptr, text, kDrawnTextCapacity);
  const std::vector<int> pictures = DigitPicturesOf(text);

  int x = rect.right;
  if (showAmPm) {
    // The "am" width is reserved for either half, as it was when the item was sized.
    x = rect.right - am_.Width();
    // Noon, hour 12, counts as pm and midnight, hour 0, as am.
    const DibImage& half = displayedTime.wHour >= 12 ? pm_ : am_;
    if (half.IsLoaded()) half.Draw(target.dc, x, rect.bottom - half.Height(), true);
  }
  const int height = rect.bottom - rect.top;
  // Placed from right to left, so a short hour leaves its gap on the left: "9:41" is drawn as 1,
  // 4, colon, 9.
  for (auto picture = pictures.rbegin(); picture != pictures.rend(); ++picture) {
    const DibImage& image = digits_[static_cast<std::size_t>(*picture)];
    x -= image.Width();
    if (image.IsLoaded()) image.Draw(target.dc, x, rect.top + (height - image.Height()) / 2, true);
  }
  // With digits of 40 and a colon of 10 the item is 170 wide; "10:41" ends exactly at the left
  // edge, while "9:41" stops 40 short and the gap gets the "off" picture.
  if (x != rect.left && off_.IsLoaded()) off_.Draw(target.dc, rect.left, rect.top, true);
}
