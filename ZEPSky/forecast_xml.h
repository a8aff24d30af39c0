// Reading the weather service's forecast document: its elements found by name, their texts and
// attributes converted for the registry. Every read stays inside the buffer; a missing element or
// attribute leaves the field as it was.
#pragma once

#include <string>
#include <string_view>

#include "shared/weather/weather_city.h"
#include "xml_text.h"

// The text of the first element `tag` that begins at or after `from`, up to its end tag, at most
// kTagTextLimit bytes; empty when the element or its end tag is missing.
std::string_view ExtractTagText(std::string_view document, std::size_t from, std::string_view tag);

// Whether the temperatures are Fahrenheit: false only when "<units>" is followed by a "<temp>"
// whose text begins with C.
bool ParseUnits(std::string_view document);
// Fills forecast day `day` (0 to 9) from the "day" element whose number is day + 1, searching no
// further than that element's end. False, with nothing filled, when there is none. The day
// number is the caller's.
bool ParseForecastDay(std::string_view document, int day, WeatherDay& out);
// Fills the current conditions, searching no further than their element's end, and the sun times
// from the document's first "sun" element. False when the document has no current conditions:
// it then only fills the sun times.
bool ParseCurrentConditions(std::string_view document, WeatherCurrent& out);
