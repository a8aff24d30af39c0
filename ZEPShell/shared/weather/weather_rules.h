// The weather store's rules on dates, units and texts, apart from its state so that each can be
// checked for any moment.
#pragma once

#include <optional>
#include <string>

// The whole day number of a date value (truncated toward zero).
int WholeDay(double date);

// Fahrenheit data becomes Celsius when Fahrenheit is not wanted; metric data is never converted.
int ConvertTemperature(int value, bool recordImperial, bool showFahrenheit);

// The record day that shows `day` days after today, for data stamped `stamp` (0: never).
int ForecastDayIndex(int day, int today, double stamp);

// How long ago the stamp was, as the weather texts show it.
std::u16string WeatherUpdatedText(bool updating, double stamp, double now);

// Minutes as a span of days; 0 or less makes every check stale.
double UpdateInterval(int minutes);

struct SunTime {
  int hour;
  int minute;
};
// "6:42 am" -> 6:42, "7:10 PM" -> 19:10, on a 12-hour clock (12 am is 0, 12 pm is 12); nothing for
// a text without a usable hour and minute.
std::optional<SunTime> ParseSunTime(const std::u16string& text);
// The sun time on today's date in the device's time format without seconds; "N/A" when the text
// holds no usable time.
std::u16string FormatSunTime(const std::u16string& text);
