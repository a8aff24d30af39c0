// Reading the weather service's forecast document: a byte buffer searched for the tags it is
// known to hold. Every read stays inside the buffer; a missing tag leaves the field as it was.
#pragma once

#include <string>
#include <string_view>

#include "shared/weather/weather_city.h"

// Element texts are cut to this many bytes.
inline constexpr std::size_t kTagTextLimit = 99;

// The bytes between "<tag>" (searched from `from`) and the next "</tag>", at most 99; empty when
// either tag is missing.
std::string_view ExtractTagText(std::string_view document, std::size_t from, std::string_view tag);

// The leading decimal integer (blanks, a sign, digits); 0 without digits. Long digit runs saturate.
int ParseTagNumber(std::string_view text);
// Without leading and trailing spaces and apostrophes, one UTF-16 unit per byte.
std::u16string ParseTagText(std::string_view text);

// Whether the temperatures are Fahrenheit: false only when "<units>" is followed by a "<temp>"
// whose text begins with C.
bool ParseUnits(std::string_view document);
// Fills forecast day `day` (0 to 9) from "<day number="day + 1">"; nothing when that is missing.
// The day number is the caller's.
void ParseForecastDay(std::string_view document, int day, WeatherDay& out);
// Fills the current conditions and the sun times. False when the document has no
// "<currentconditions>": it then only fills the sun times.
bool ParseCurrentConditions(std::string_view document, WeatherCurrent& out);
