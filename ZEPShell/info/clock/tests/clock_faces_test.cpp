#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "info/clock/clock_faces.h"

namespace {

TEST(ClockFaces, LineHandsPointWhereTheTimeSays) {
  // Face centre (100, 100); hour hand 25 long, minute hand 36 long.
  const struct {
    int hour, minute;
    POINT hourEnd, minuteEnd;
  } cases[] = {
      {3, 0, {125, 100}, {100, 64}},
      {15, 0, {125, 100}, {100, 64}},   // the afternoon's hours fold onto the same dial
      {6, 15, {97, 125}, {136, 100}},  // the hour hand has moved a quarter of an hour past 6
      {0, 45, {110, 77}, {64, 101}},
      {9, 30, {76, 94}, {101, 136}},  // half past: the minute hand points straight down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    const POINT hour = LineHandEnd(100, 100, 25, HourLineAngle(c.hour, c.minute));
    const POINT minute = LineHandEnd(100, 100, 36, MinuteLineAngle(c.minute));
    EXPECT_EQ(hour.x, c.hourEnd.x);
    EXPECT_EQ(hour.y, c.hourEnd.y);
    EXPECT_EQ(minute.x, c.minuteEnd.x);
    EXPECT_EQ(minute.y, c.minuteEnd.y);
  }
}

TEST(ClockFaces, HandLengthsFollowTheRadius) {
  EXPECT_EQ(HourHandLength(50), 25);
  EXPECT_EQ(MinuteHandLength(50), 36);  // a quarter of the radius is cut to whole pixels first
  EXPECT_EQ(HourHandLength(7), 3);
  EXPECT_EQ(MinuteHandLength(7), 3);
}

TEST(ClockFaces, PictureHandsTurnFromThreeOClockAndKeepTheirPivotOnTheCentre) {
  constexpr float kQuarter = std::numbers::pi_v<float> / 2;
  const struct {
    int hour, minute;
    float hourAngle, minuteAngle;
  } cases[] = {
      {3, 0, 0, kQuarter},                // minute hand up, hour hand right
      {12, 15, kQuarter * 0.9166667f, 0},
      {6, 30, -kQuarter * 1.1666667f, -kQuarter},  // turning past 6 goes the clockwise way
      {21, 45, -kQuarter * 2.25f, -2 * kQuarter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    EXPECT_NEAR(HourImageAngle(c.hour, c.minute), c.hourAngle, 1e-4);
    EXPECT_NEAR(MinuteImageAngle(c.minute), c.minuteAngle, 1e-4);
  }
  // A 41 pixel hand pivoting at its left end: its centre sits half its length out from the face's centre.
  const POINT right = ImageHandCentre(70, 70, 0, 41, 0, 0);
  EXPECT_EQ(right.x, 90);
  EXPECT_EQ(right.y, 70);
  const POINT up = ImageHandCentre(70, 70, kQuarter, 41, 0, 0);
  EXPECT_EQ(up.x, 70);
  EXPECT_EQ(up.y, 50);
  // A pivot 10 pixels in brings the centre 10 pixels nearer.
  const POINT pivoted = ImageHandCentre(70, 70, 0, 41, 10, 0);
  EXPECT_EQ(pivoted.x, 80);
}

TEST(ClockFaces, DigitalPicturesFollowTheFlags) {
  const struct {
    bool leadingZero, twelveHour, showAmPm;
    std::u16string time, background;
  } cases[] = {
      {true, true, false, u"hh:mm", u"00:00"},
      {true, false, false, u"HH:mm", u"00:00"},
      {false, true, false, u"h:mm", u"0:00"},
      {false, false, false, u"H:mm", u"0:00"},
      {true, true, true, u"hh:mm tt", u"00:00 00"},
      {false, false, true, u"H:mm tt", u"0:00 00"},
  };
  for (const auto& c : cases) {
    const DigitalPictures pictures = DigitalPicturesFor(c.leadingZero, c.twelveHour, c.showAmPm);
    EXPECT_EQ(pictures.time, c.time);
    EXPECT_EQ(pictures.background, c.background);
  }
}

TEST(ClockFaces, DigitalTextOfTheEveningForEachPicture) {
  SYSTEMTIME evening{};
  evening.wYear = 2026;
  evening.wMonth = 12;
  evening.wDay = 17;
  evening.wHour = 21;
  evening.wMinute = 5;
  const struct {
    bool leadingZero, twelveHour, showAmPm;
    std::u16string shown;
  } cases[] = {
      {true, true, false, u"09:05"}, {true, false, false, u"21:05"}, {false, true, false, u"9:05"},
      {false, false, false, u"21:05"}, {true, true, true, u"09:05 PM"}, {false, false, true, u"21:05 PM"},
  };
  for (const auto& c : cases) {
    const DigitalPictures pictures = DigitalPicturesFor(c.leadingZero, c.twelveHour, c.showAmPm);
    WCHAR text[20] = {};
    GetTimeFormat(LOCALE_NEUTRAL, TIME_NOSECONDS, &evening, pictures.time.c_str(), text, 20);
    EXPECT_EQ(std::u16string(text), c.shown);
  }
}

TEST(ClockFaces, DigitPicturesOfATimeText) {
  const struct {
    std::u16string text;
    std::vector<int> pictures;
  } cases[] = {
      {u"9:41 AM", {9, kColonPicture, 4, 1}},
      {u"12:34 PM", {1, 2, kColonPicture, 3, 4}},
      {u"21:05", {2, 1, kColonPicture, 0, 5}},
      {u"12.34", {1, 2, kColonPicture, 3, 4}},      // any separator takes the colon picture
      {u"1h2m3", {1, kColonPicture, 2, 3}},         // later non-digits are passed over
      {u" 9:41", {}},                               // the walk ends at the first space
      {u"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(DigitPicturesOf(c.text), c.pictures);
  EXPECT_TRUE(HasDayHalfLetter(u"9:41 AM"));
  EXPECT_TRUE(HasDayHalfLetter(u"9:41 p"));
  EXPECT_FALSE(HasDayHalfLetter(u"21:41"));
  EXPECT_FALSE(HasDayHalfLetter(u"21.41 Uhr"));
}

TEST(ClockFaces, DigitalRectStandsOnItsAnchorByAlignment) {
  const RECT stored{100, 20, 160, 40};
  const struct {
    std::int32_t alignment;
    LONG left, right;
    int anchorForLeftAt50;
  } cases[] = {
      {kAlignLeft, 100, 160, 50},
      {kAlignCenter, 70, 130, 80},
      {kAlignRight, 40, 100, 110},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    const RECT shown = DigitalDisplayedRect(stored, c.alignment);
    EXPECT_EQ(shown.left, c.left);
    EXPECT_EQ(shown.right, c.right);
    EXPECT_EQ(shown.top, 20);
    EXPECT_EQ(shown.bottom, 40);
    EXPECT_EQ(DigitalAnchorFor(50, 60, c.alignment), c.anchorForLeftAt50);
  }
  EXPECT_EQ(DigitalTextFlags(kAlignLeft), 0x24u);
  EXPECT_EQ(DigitalTextFlags(kAlignCenter), 0x25u);
  EXPECT_EQ(DigitalTextFlags(kAlignRight), 0x26u);
}

}  // namespace
