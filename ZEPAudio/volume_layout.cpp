/*
 * Works out the volume window's rectangles from sizes alone: title band and arrow at the top,
 * buttons up from the bottom edge, and the slider in what is left between.
 */
#include "ZEPAudio/volume_layout.h"

#include <algorithm>

#include "ZEPAudio/volume_levels.h"

// Adding 48, half of 96, rounds to the nearest pixel: 120 DPI gives 3168 / 96 = 33.
int ScaledBand(int dpi) { return (26 * dpi + 48) / 96; }

VolumeLayout LayOutVolume(const VolumeLayoutInput& in) {
  VolumeLayout out;
  const int band = ScaledBand(in.dpiY);
  out.title = {0, 0, in.width, std::max(band, static_cast<int>(in.arrow.cy))};

  const bool picture = in.arrow.cx > 0 && in.arrow.cy > 0;
  out.arrowIsPicture = picture;
  if (in.mode == kModeSystem && in.phone) {
    out.arrowShown = true;
    out.arrow = picture ? RECT{0, 0, in.arrow.cx, in.arrow.cy} : RECT{0, 0, ScaledBand(in.dpiX), band};
  } else if (in.mode == kModeSystem) {
    // Of no width, so the pen cannot hit it; its bottom still counts, as the slider starts there.
    out.arrow = {-100, 0, -100, in.arrow.cy};
  } else if (in.mode == kModeRinger) {
    out.arrowShown = true;
    out.arrow = picture ? RECT{in.width - in.arrow.cx, 0, in.width, in.arrow.cy}
                        : RECT{in.width - ScaledBand(in.dpiX), 0, in.width, band};
  } else {
    out.arrow = in.previousArrow;
  }

  const int bw = in.button.cx;
  const int bh = in.button.cy;
  out.buttonsShown = in.mode == kModeSystem || in.mode == kModeRinger;
  if (out.buttonsShown) {
    const int left = (in.width - bw) / 2;
    out.vibrate = {left, in.height - 2 * bh, left + bw, in.height - bh};
    out.silent = {left, in.height - bh, left + bw, in.height};
  }

  const int sliderLeft = (in.width - in.slideWidth) / 2;
  // With a height of 320 and buttons 40 high, 96 DPI ends the slider at 320 - 80 - 3 = 237.
  out.slider = {sliderLeft, out.arrow.bottom, sliderLeft + in.slideWidth, in.height - 2 * bh - (3 * in.dpiY + 48) / 96};
  return out;
}
