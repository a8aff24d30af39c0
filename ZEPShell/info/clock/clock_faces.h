// The arithmetic of the three clock faces, apart from any drawing: where the hands point, which
// time picture the digital face uses, which digit pictures a time text selects, and how large each
// face is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

enum ClockKind : std::int32_t {
  kClockAnalog = 0,
  kClockDigital = 1,
  kClockDigitImages = 2,
};

enum ClockAlignment : std::int32_t {
  kAlignLeft = 0,
  kAlignCenter = 1,
  kAlignRight = 2,
};

// Hand lengths of a face of that radius.
inline constexpr int HourHandLength(int radius) { return radius / 2; }
inline constexpr int MinuteHandLength(int radius) { return static_cast<int>(radius * 0.25) * 3; }

// End point of a line hand of `length` from (cx, cy) at `theta` radians clockwise from 12.
POINT LineHandEnd(int cx, int cy, int length, double theta);
// The line hands' angles, clockwise from 12 o'clock in radians.
double HourLineAngle(int hour, int minute);
double MinuteLineAngle(int minute);

// The picture hands' angles for the rotated blit (counter-clockwise, 0 = 3 o'clock).
float HourImageAngle(int hour, int minute);
float MinuteImageAngle(int minute);
// Where the centre of a hand picture of `imageWidth` goes, relative to the surface, so that its
// pivot lands on the face's centre (cx, cy are relative to the surface too).
POINT ImageHandCentre(int cx, int cy, float angle, int imageWidth, int pivotX, int pivotY);

struct DigitalPictures {
  std::u16string time;        // the GetTimeFormat picture
  std::u16string background;  // the faded text drawn behind it
};
DigitalPictures DigitalPicturesFor(bool leadingZero, bool twelveHour, bool showAmPm);
// The text the digital face is measured with.
std::u16string_view DigitalMeasureText(bool showAmPm);
// DrawText flags of an alignment (left for any unknown value).
UINT DigitalTextFlags(std::int32_t alignment);

// A picture chosen by one character of the time text: 0-9 a digit, kColonPicture the separator.
inline constexpr int kColonPicture = 10;
// The pictures of a formatted time: each digit its own, the first other character the separator,
// later others nothing; the walk ends at the first space.
std::vector<int> DigitPicturesOf(std::u16string_view time);
// Whether a system time text carries an AM/PM designator.
bool HasDayHalfLetter(std::u16string_view time);

// The displayed rectangle of a digital face whose stored rect is `stored` (its left is the anchor).
RECT DigitalDisplayedRect(const RECT& stored, std::int32_t alignment);
// The anchor a digital face takes when moved so that its drawn left edge is at x.
int DigitalAnchorFor(int x, int width, std::int32_t alignment);
