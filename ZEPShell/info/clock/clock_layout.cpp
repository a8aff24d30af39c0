/*
 * Copies a clock's layout settings into plain records and back, so that a page can edit a record
 * while the clock itself stays as it was until ApplyTo. Of takes the snapshot; ApplyTo only
 * assigns fields and neither loads pictures nor redraws. The two checks judge typed input and
 * return nullopt when it is usable, otherwise a view of a constant message that outlives the call.
 */
#include "info/clock/clock_layout.h"

#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "info/clock/clock.h"

// The values are matched to the fields by position, so their order must follow the declaration;
// two swapped integers would still compile.
AnalogClockLayout AnalogClockLayout::Of(const Clock& clock) {
  return AnalogClockLayout{clock.faceImagePath,     clock.hourHandColor,   clock.minuteHandColor,
                           clock.hourHandWidth,     clock.minuteHandWidth, clock.faceRadius,
                           clock.imageHands,        clock.hourHandImagePath, clock.minuteHandImagePath,
                           clock.hourPivotX,        clock.hourPivotY,      clock.minutePivotX,
                           clock.minutePivotY};
}

void AnalogClockLayout::ApplyTo(Clock& clock) const {
  clock.faceImagePath = faceImagePath;
  clock.hourHandColor = hourHandColor;
  clock.minuteHandColor = minuteHandColor;
  clock.hourHandWidth = hourHandWidth;
  clock.minuteHandWidth = minuteHandWidth;
  clock.faceRadius = faceRadius;
  clock.imageHands = imageHands;
  clock.hourHandImagePath = hourHandImagePath;
  clock.minuteHandImagePath = minuteHandImagePath;
  clock.hourPivotX = hourPivotX;
  clock.hourPivotY = hourPivotY;
  clock.minutePivotX = minutePivotX;
  clock.minutePivotY = minutePivotY;
}

DigitalClockLayout DigitalClockLayout::Of(const Clock& clock) {
  DigitalClockLayout layout;
  layout.leadingZero = clock.leadingZero;
  layout.twelveHour = clock.twelveHour;
  layout.showAmPm = clock.showAmPm;
  layout.fadedBackground = clock.fadedBackground;
  layout.font = clock.font;
  layout.fadedTextColor = clock.fadedTextColor;
  layout.alignment = clock.alignment;
  return layout;
}

void DigitalClockLayout::ApplyTo(Clock& clock) const {
  clock.leadingZero = leadingZero;
  clock.twelveHour = twelveHour;
  clock.showAmPm = showAmPm;
  clock.fadedBackground = fadedBackground;
  clock.font = font;
  clock.fadedTextColor = fadedTextColor;
  clock.alignment = alignment;
}

// ParseDecimal gives 0 for text without a number, so "wide" is refused like "0", while "7px"
// passes as 7. The hour is judged first and hides a bad minute width.
std::optional<std::u16string_view> HandWidthsProblem(std::u16string_view hourWidth, std::u16string_view minuteWidth) {
  if (ParseDecimal(hourWidth) <= 0) return kBadHourWidthMessage;
  if (ParseDecimal(minuteWidth) <= 0) return kBadMinuteWidthMessage;
  return std::nullopt;
}

// Only the picture of digit 0 is looked for; the rest of the theme is not checked here.
std::optional<std::u16string_view> DigitFolderProblem(std::u16string_view folder) {
  if (!FileExists(AddBackslash(folder) + kFirstDigitPicture)) return kNoDigitPicturesMessage;
  return std::nullopt;
}
