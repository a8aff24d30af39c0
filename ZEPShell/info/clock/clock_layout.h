// The records the clock dialog edits on copies, and the checks its pages make before they close.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/fonts/font.h"
#include "foundation/text/decimal_text.h"

class Clock;

struct AnalogClockLayout {
  std::u16string faceImagePath;
  std::int32_t hourHandColor = 0;
  std::int32_t minuteHandColor = 0;
  std::int32_t hourHandWidth = 2;
  std::int32_t minuteHandWidth = 1;
  std::int32_t faceRadius = 0;
  bool imageHands = false;
  std::u16string hourHandImagePath;
  std::u16string minuteHandImagePath;
  std::int32_t hourPivotX = 0;
  std::int32_t hourPivotY = 0;
  std::int32_t minutePivotX = 0;
  std::int32_t minutePivotY = 0;

  static AnalogClockLayout Of(const Clock& clock);
  void ApplyTo(Clock& clock) const;
};

struct DigitalClockLayout {
  bool leadingZero = true;
  bool twelveHour = true;
  bool showAmPm = false;
  bool fadedBackground = false;
  Font font;
  std::int32_t fadedTextColor = 0x808080;
  std::int32_t alignment = 1;

  static DigitalClockLayout Of(const Clock& clock);
  void ApplyTo(Clock& clock) const;
};

inline constexpr char16_t kErrorCaption[] = u"Error";
inline constexpr char16_t kNoFaceMessage[] = u"You must specify a clock face";
inline constexpr char16_t kNoBackgroundMessage[] = u"You must specify a background";
inline constexpr char16_t kBadHourWidthMessage[] = u"Invalid hour hand width";
inline constexpr char16_t kBadMinuteWidthMessage[] = u"Invalid minute hand width";
inline constexpr char16_t kNoDigitPicturesMessage[] = u"You must specify a directory with HTC Home images";
// The file whose presence makes a folder an "HTC Home" clock theme.
inline constexpr char16_t kFirstDigitPicture[] = u"HH_HOME_0.png";

// What is wrong with the hand widths typed on the basic hands page, if anything.
std::optional<std::u16string_view> HandWidthsProblem(std::u16string_view hourWidth, std::u16string_view minuteWidth);
// What is wrong with the folder chosen on the digit pictures page, if anything.
std::optional<std::u16string_view> DigitFolderProblem(std::u16string_view folder);
