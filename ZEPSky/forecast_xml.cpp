/*
 * Picks weather figures out of a forecast document by searching for tags, without building a tree.
 * ParseUnits, ParseForecastDay and ParseCurrentConditions each search the document from its start,
 * so they can be called in any order. Fields are mostly read by taking the first matching tag
 * after the start of an enclosing element.
 */
#include "forecast_xml.h"

#include <optional>

#include <windows.h>

#include "foundation/dates/date_value.h"
#include "xml_scan.h"

namespace {

constexpr std::size_t kDateBuffer = 30;

int Number(std::string_view document, std::size_t from, std::string_view tag) {
  return ParseTagNumber(ExtractTagText(document, from, tag));
}

std::u16string Text(std::string_view document, std::size_t from, std::string_view tag) {
  return ParseTagText(ExtractTagText(document, from, tag));
}

// An absent attribute gives nullopt and not empty text, so ParseSun can leave the field as it was.
std::optional<std::u16string> AttributeText(const XmlElement& element, std::string_view name) {
  const auto value = AttributeValue(element.startTag, name);
  if (!value) return std::nullopt;
  return ParseTagText(CapTagText(*value));
}

// "month/day/year", each part a decimal number, missing parts 0.
double ParseObservationDate(std::string_view text) {
  int parts[3] = {0, 0, 0};
  for (int& part : parts) {
    const std::size_t slash = text.find('/');
    part = ParseTagNumber(text.substr(0, slash));
    // After the last slash the text becomes empty, so "12/17" gives 12, 17 and 0.
    text = slash == std::string_view::npos ? std::string_view{} : text.substr(slash + 1);
  }
  // The parts are in month, day, year order, while EncodeDate takes the year first.
  return EncodeDate(parts[2], parts[0], parts[1]);
}

std::u16string FormatDate(double date, LPCWSTR format) {
  SYSTEMTIME fields{};
  DecodeDateTime(date, fields);
  WCHAR buffer[kDateBuffer] = {};
  if (GetDateFormat(LOCALE_SYSTEM_DEFAULT, 0, &fields, format, buffer, kDateBuffer) == 0) return {};
  return buffer;
}

// The rise and set attributes of the document's first "sun" element.
void ParseSun(std::string_view document, WeatherCurrent& out) {
  const auto sun = FindElement(document, 0, "sun");
  if (!sun) return;
  if (auto rise = AttributeText(*sun, "rise")) out.sunrise = std::move(*rise);
  if (auto set = AttributeText(*sun, "set")) out.sunset = std::move(*set);
}

// The day element whose number attribute is `number`.
std::optional<XmlElement> FindDay(std::string_view document, int number) {
  const std::string wanted = std::to_string(number);
  for (auto day = FindElement(document, 0, "day"); day;
       day = FindElement(document, day->contentStart(document), "day")) {
    // Compared as text, so "01" does not match day 1.
    if (AttributeValue(day->startTag, "number") == std::optional<std::string_view>(wanted)) return day;
  }
  return std::nullopt;
}

}  // namespace

std::string_view ExtractTagText(std::string_view document, std::size_t from, std::string_view tag) {
  const auto element = FindElement(document, from, tag);
  if (!element || !element->closed) return {};
  return CapTagText(element->content);
}

// False only when the temperature unit starts with C or c after any blanks. A missing, self-closed
// or blank unit counts as Fahrenheit.
bool ParseUnits(std::string_view document) {
  const auto units = FindElement(document, 0, "units");
  if (!units) return true;
  const auto temp = FindElement(document, units->contentStart(document), "temp");
  if (!temp || temp->startTag.ends_with("/>")) return true;
  const std::size_t unit = temp->content.find_first_not_of(" \t\r\n");
  return unit == std::string_view::npos || (temp->content[unit] != 'C' && temp->content[unit] != 'c');
}

bool ParseForecastDay(std::string_view document, int day, WeatherDay& out) {
  // Days count from 0 here and from 1 in the document: day 9 reads number="10". When the day is
  // missing, out stays untouched.
  const auto element = FindDay(document, day + 1);
  if (!element) return false;
  const std::string_view scope = element->scope(document);
  const std::size_t from = element->contentStart(document);
  const double date = ParseObservationDate(ExtractTagText(scope, from, "obsdate"));
  // A date of 0 means none was given; the names then keep their earlier values, except that day 0
  // is still "Today".
  if (date != 0) {
    out.dayName = day == 0 ? std::u16string(u"Today") : FormatDate(date, u"ddd");
    out.dateText = FormatDate(date, u"d MMM yyyy");
  } else if (day == 0) {
    out.dayName = u"Today";
  }
  // The offset was taken in the document but is used on scope, so scope has to begin where the
  // document does.
  out.low = Number(scope, from, "lowtemperature");
  out.high = Number(scope, from, "hightemperature");
  out.text = Text(scope, from, "txtshort");
  out.code = Number(scope, from, "weathericon");
  return true;
}

bool ParseCurrentConditions(std::string_view document, WeatherCurrent& out) {
  // Read before the early return, so sunrise and sunset are filled in even when the result is
  // false.
  ParseSun(document, out);
  const auto current = FindElement(document, 0, "currentconditions");
  if (!current) return false;
  const std::string_view scope = current->scope(document);
  const std::size_t from = current->contentStart(document);
  out.text = Text(scope, from, "weathertext");
  out.code = Number(scope, from, "weathericon");
  out.temperature = Number(scope, from, "temperature");
  out.windChill = Number(scope, from, "realfeel");
  out.windDirection = Text(scope, from, "winddirection");
  out.windSpeed = Number(scope, from, "windspeed");
  // Humidity counts only when written with its percent sign.
  const auto humidity = FindElement(scope, from, "humidity");
  // "71%" gives 71, while a bare "71" leaves the field unchanged.
  if (humidity && humidity->closed && humidity->content.ends_with('%')) {
    out.humidity = ParseTagNumber(CapTagText(humidity->content.substr(0, humidity->content.size() - 1)));
  }
  out.visibility = Number(scope, from, "visibility");
  if (const auto pressure = FindElement(scope, from, "pressure")) {
    out.pressure = ParseTagText(pressure->closed ? CapTagText(pressure->content) : std::string_view{});
    // The state is an attribute of the start tag, so it is read even when the element is not
    // closed and the pressure text is taken as empty.
    if (const auto state = AttributeValue(pressure->startTag, "state")) out.rising = ParseTagNumber(*state);
  }
  return true;
}
