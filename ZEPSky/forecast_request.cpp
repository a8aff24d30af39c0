/*
 * Builds the address of a city's forecast request. WeatherServer supplies the host and ForecastUrl
 * joins it with the unit choice and the location code. The code passes through PercentEncode,
 * which turns UTF-16 into code points and writes their UTF-8 bytes as escapes.
 */
#include "forecast_request.h"

#include "shared/server_setting.h"

namespace {


bool IsUnreserved(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'-' ||
         c == U'_' || c == U'.' || c == U'~';
}

// Byte 0x7C, the "|" in location codes, becomes "%7C".
void AppendEscaped(std::u16string& out, unsigned char byte) {
  constexpr char16_t kHex[] = u"0123456789ABCDEF";
  out += u'%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// UTF-8 bytes of one code point; a lone surrogate becomes U+FFFD.
void AppendEncoded(std::u16string& out, char32_t c) {
  if (IsUnreserved(c)) {
    out += static_cast<char16_t>(c);
  } else if (c < 0x80) {
    AppendEscaped(out, static_cast<unsigned char>(c));
  } else if (c < 0x800) {
    // U+00E9 gives the bytes C3 and A9, so "%C3%A9".
    AppendEscaped(out, static_cast<unsigned char>(0xC0 | (c >> 6)));
    AppendEscaped(out, static_cast<unsigned char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    AppendEscaped(out, static_cast<unsigned char>(0xE0 | (c >> 12)));
    AppendEscaped(out, static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
    AppendEscaped(out, static_cast<unsigned char>(0x80 | (c & 0x3F)));
  } else {
    AppendEscaped(out, static_cast<unsigned char>(0xF0 | (c >> 18)));
    AppendEscaped(out, static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F)));
    AppendEscaped(out, static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
    AppendEscaped(out, static_cast<unsigned char>(0x80 | (c & 0x3F)));
  }
}

std::u16string PercentEncode(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair and steps over its second half: D83D DE00 becomes U+1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendEncoded(out, c);
  }
  return out;
}

}  // namespace

std::u16string WeatherServer() { return ReadServerSetting(kWeatherServerValue, kDefaultWeatherServer); }

std::u16string ForecastUrl(std::u16string_view server, bool fahrenheit, std::u16string_view locationCode) {
  std::u16string url = u"http://";
  // The server goes in unescaped, since its port colon must survive, so it must already be a plain
  // host with an optional port.
  url += server;
  url += u"/adcbin/forecastfox/weather_data.asp?metric=";
  // The flag is inverted: Fahrenheit asks for metric=0.
  url += fahrenheit ? u'0' : u'1';
  url += u"&location=";
  url += PercentEncode(locationCode);
  return url;
}
