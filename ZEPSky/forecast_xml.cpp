#include "forecast_xml.h"

#include <algorithm>
#include <optional>

#include <windows.h>

#include "foundation/dates/date_value.h"

namespace {

constexpr std::size_t kDateBuffer = 30;

std::size_t Find(std::string_view document, std::string_view what, std::size_t from) {
  if (from > document.size()) return std::string_view::npos;
  return document.find(what, from);
}

std::string_view Cap(std::string_view text) { return text.substr(0, std::min(text.size(), kTagTextLimit)); }

// The text between `open` (from `from`) and the next `close`, capped.
std::string_view Between(std::string_view document, std::size_t from, std::string_view open, std::string_view close) {
  const std::size_t start = Find(document, open, from);
  if (start == std::string_view::npos) return {};
  const std::size_t textStart = start + open.size();
  const std::size_t end = Find(document, close, textStart);
  if (end == std::string_view::npos) return {};
  return Cap(document.substr(textStart, end - textStart));
}

struct Quoted {
  std::string_view text;
  std::size_t quote;  // where the closing double quote is
};

// The text from `start` to the next double quote, capped; nothing when `start` lies outside or no
// quote follows.
std::optional<Quoted> QuotedFrom(std::string_view document, std::size_t start) {
  if (start >= document.size()) return std::nullopt;
  const std::size_t end = document.find('"', start);
  if (end == std::string_view::npos) return std::nullopt;
  return Quoted{Cap(document.substr(start, end - start)), end};
}

int Number(std::string_view document, std::size_t from, std::string_view tag) {
  return ParseTagNumber(ExtractTagText(document, from, tag));
}

std::u16string Text(std::string_view document, std::size_t from, std::string_view tag) {
  return ParseTagText(ExtractTagText(document, from, tag));
}

// "month/day/year", each part a decimal number, missing parts 0.
double ParseObservationDate(std::string_view text) {
  int parts[3] = {0, 0, 0};
  for (int& part : parts) {
    const std::size_t slash = text.find('/');
    part = ParseTagNumber(text.substr(0, slash));
    text = slash == std::string_view::npos ? std::string_view{} : text.substr(slash + 1);
  }
  return EncodeDate(parts[2], parts[0], parts[1]);
}

std::u16string FormatDate(double date, LPCWSTR format) {
  SYSTEMTIME fields{};
  DecodeDateTime(date, fields);
  WCHAR buffer[kDateBuffer] = {};
  if (GetDateFormat(LOCALE_SYSTEM_DEFAULT, 0, &fields, format, buffer, kDateBuffer) == 0) return {};
  return buffer;
}

// The rise and set attributes of the document's first "<sun" tag, at the fixed distances the
// service writes them: <sun rise="6:42 AM" set="7:10 PM"
void ParseSun(std::string_view document, WeatherCurrent& out) {
  constexpr std::size_t kRiseOffset = 11;  // from "<sun" past the opening quote of rise
  constexpr std::size_t kSetOffset = 7;    // from the closing quote of rise past that of set
  const std::size_t sun = document.find("<sun");
  if (sun == std::string_view::npos) return;
  const auto rise = QuotedFrom(document, sun + kRiseOffset);
  if (!rise) return;
  out.sunrise = ParseTagText(rise->text);
  if (const auto set = QuotedFrom(document, rise->quote + kSetOffset)) out.sunset = ParseTagText(set->text);
}

// The pressure tag's state attribute.
int ParseRising(std::string_view document, std::size_t from) {
  constexpr std::string_view kState = "<pressure state=\"";
  const std::size_t state = Find(document, kState, from);
  if (state == std::string_view::npos) return 0;
  const auto text = QuotedFrom(document, state + kState.size());
  return text ? ParseTagNumber(text->text) : 0;
}

}  // namespace

std::string_view ExtractTagText(std::string_view document, std::size_t from, std::string_view tag) {
  std::string open = "<";
  open += tag;
  open += '>';
  std::string close = "</";
  close += tag;
  close += '>';
  return Between(document, from, open, close);
}

int ParseTagNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min(value * 10 + (text[i] - '0'), 0x7FFFFFFFLL);
  }
  return static_cast<int>(negative ? -value : value);
}

std::u16string ParseTagText(std::string_view text) {
  auto trimmed = [](char c) { return c == ' ' || c == '\''; };
  while (!text.empty() && trimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && trimmed(text.back())) text.remove_suffix(1);
  std::u16string out(text.size(), u'\0');
  std::transform(text.begin(), text.end(), out.begin(), [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
  return out;
}

bool ParseUnits(std::string_view document) {
  constexpr std::string_view kTemp = "<temp>";
  const std::size_t units = document.find("<units>");
  if (units == std::string_view::npos) return true;
  const std::size_t temp = Find(document, kTemp, units);
  if (temp == std::string_view::npos || temp + kTemp.size() >= document.size()) return true;
  const char unit = document[temp + kTemp.size()];
  return unit != 'C' && unit != 'c';
}

void ParseForecastDay(std::string_view document, int day, WeatherDay& out) {
  const std::string tag = "<day number=\"" + std::to_string(day + 1) + "\">";
  const std::size_t from = document.find(tag);
  if (from == std::string_view::npos) return;
  const double date = ParseObservationDate(ExtractTagText(document, from, "obsdate"));
  if (date != 0) {
    out.dayName = day == 0 ? std::u16string(u"Today") : FormatDate(date, u"ddd");
    out.dateText = FormatDate(date, u"d MMM yyyy");
  } else if (day == 0) {
    out.dayName = u"Today";
  }
  out.low = Number(document, from, "lowtemperature");
  out.high = Number(document, from, "hightemperature");
  out.text = Text(document, from, "txtshort");
  out.code = Number(document, from, "weathericon");
}

bool ParseCurrentConditions(std::string_view document, WeatherCurrent& out) {
  ParseSun(document, out);
  const std::size_t from = document.find("<currentconditions>");
  if (from == std::string_view::npos) return false;
  out.text = Text(document, from, "weathertext");
  out.code = Number(document, from, "weathericon");
  out.temperature = Number(document, from, "temperature");
  out.windChill = Number(document, from, "realfeel");
  out.windDirection = Text(document, from, "winddirection");
  out.windSpeed = Number(document, from, "windspeed");
  out.humidity = ParseTagNumber(Between(document, from, "<humidity>", "%</humidity>"));
  out.visibility = Number(document, from, "visibility");
  const std::size_t pressure = Find(document, "<pressure", from);
  if (pressure != std::string_view::npos) {
    const std::size_t tagEnd = document.find('>', pressure);
    if (tagEnd != std::string_view::npos) out.pressure = ParseTagText(Between(document, tagEnd, ">", "</pressure>"));
  }
  out.rising = ParseRising(document, from);
  return true;
}
