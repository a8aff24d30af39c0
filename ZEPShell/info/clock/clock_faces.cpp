/*
 * Pure calculations for the clock's faces: hand angles and positions, digital format strings, the
 * choice of digit pictures and the alignment of the digital rectangle. Nothing is stored between
 * calls, so loading, moving and painting can share them. Line hands and picture hands use
 * different angle conventions, and each angle belongs with its own position function.
 */
#include "info/clock/clock_faces.h"

#include <cmath>
#include <numbers>

// The angle runs clockwise from twelve o'clock and y grows downwards, hence the minus before the
// cosine. Length 50 at three o'clock ends at (cx + 50, cy).
POINT LineHandEnd(int cx, int cy, int length, double theta) {
  return POINT{cx + static_cast<int>(std::ceil(length * std::sin(theta))),
               cy + static_cast<int>(std::ceil(-length * std::cos(theta)))};
}

// The minutes move the hour hand on: 15:30 is 15.5, less 12 is 3.5, times 30 is 105 degrees.
double HourLineAngle(int hour, int minute) {
  double a = hour + minute / 60.0;
  while (a >= 12) a -= 12;
  return a * 30 * std::numbers::pi / 180;
}

double MinuteLineAngle(int minute) { return minute * 6 * std::numbers::pi / 180; }

// Hand pictures lie pointing right, so three o'clock is angle 0. The sign is turned because
// positive angles run anticlockwise: twelve o'clock gives -90 degrees, returned as +pi/2.
float HourImageAngle(int hour, int minute) {
  float a = static_cast<float>(hour) + static_cast<float>(minute) / 60.0f;
  while (a >= 12) a -= 12;
  a = a * 30 - 90;
  while (a >= 360) a -= 360;
  return -a * std::numbers::pi_v<float> / 180;
}

float MinuteImageAngle(int minute) {
  float a = static_cast<float>(minute * 6 - 90);
  while (a >= 360) a -= 360;
  return -a * std::numbers::pi_v<float> / 180;
}

// Both terms reach out by the picture's width: pictures of hands are wider than they are high.
POINT ImageHandCentre(int cx, int cy, float angle, int imageWidth, int pivotX, int pivotY) {
  // At angle 0 a picture 60 wide with pivotX 10 has its centre 20 right of cx, which puts the
  // pivot on the clock's centre.
  const float half = static_cast<float>(imageWidth) / 2;
  return POINT{cx + static_cast<int>(std::cos(angle) * (half - static_cast<float>(pivotX))),
               cy - static_cast<int>(std::sin(angle) * (half - static_cast<float>(pivotY)))};
}

DigitalPictures DigitalPicturesFor(bool leadingZero, bool twelveHour, bool showAmPm) {
  DigitalPictures out;
  if (leadingZero)
    out.time = twelveHour ? u"hh:mm" : u"HH:mm";
  else
    out.time = twelveHour ? u"h:mm" : u"H:mm";
  // The zeros mirror the time's format place by place: "h:mm tt" goes with "0:00 00".
  out.background = leadingZero ? u"00:00" : u"0:00";
  if (showAmPm) {
    out.time += u" tt";
    out.background += u" 00";
  }
  return out;
}

// Two hour digits are measured even without a leading zero, so 10:00 fits as well as 9:00.
std::u16string_view DigitalMeasureText(bool showAmPm) { return showAmPm ? u"00:00 00 " : u"00:00 "; }

UINT DigitalTextFlags(std::int32_t alignment) {
  const UINT side = alignment == kAlignCenter ? DT_CENTER : alignment == kAlignRight ? DT_RIGHT : DT_LEFT;
  return DT_SINGLELINE | DT_VCENTER | side;
}

// Reading stops at the first space, which drops a trailing day half, and the first other character
// that is no digit becomes the separator: "9:41 PM" gives 9, kColonPicture, 4, 1.
std::vector<int> DigitPicturesOf(std::u16string_view time) {
  std::vector<int> pictures;
  bool separatorSeen = false;
  for (const char16_t c : time) {
    if (c == u' ') break;
    if (c >= u'0' && c <= u'9') {
      pictures.push_back(c - u'0');
    } else if (!separatorSeen) {
      pictures.push_back(kColonPicture);
      separatorSeen = true;
    }
  }
  return pictures;
}

bool HasDayHalfLetter(std::u16string_view time) {
  return time.find_first_of(u"aApP") != std::u16string_view::npos;
}

// The inverse of DigitalAnchorFor. With width 100, a centred anchor at 60 and a right anchor at
// 110 both show 10 to 110; other alignments return the rectangle unchanged.
RECT DigitalDisplayedRect(const RECT& stored, std::int32_t alignment) {
  const int width = stored.right - stored.left;
  RECT out = stored;
  if (alignment == kAlignCenter) {
    out.left = stored.left - (width >> 1);
    out.right = stored.left + (width >> 1);
  } else if (alignment == kAlignRight) {
    out.left = stored.left - width;
    out.right = stored.left;
  }
  return out;
}

// Halves the width by the same shift as DigitalDisplayedRect, so an odd width brings the left edge
// back exactly.
int DigitalAnchorFor(int x, int width, std::int32_t alignment) {
  if (alignment == kAlignRight) return x + width;
  if (alignment == kAlignCenter) return x + (width >> 1);
  return x;
}
