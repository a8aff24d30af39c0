/*
 * Checks how the forecast request is put together: ForecastUrl joins server, unit flag and encoded
 * location code into one address, and WeatherServer supplies the server from the settings key or
 * falls back to the default. The address tests only compare texts, while the server test writes to
 * the registry before each read.
 */
#include <gtest/gtest.h>

#include "forecast_request.h"
#include "foundation/registry/registry.h"
#include "shared/settings_keys.h"

namespace {

TEST(ForecastRequest, MetricFollowsTheFahrenheitSetting) {
  EXPECT_EQ(ForecastUrl(u"127.0.0.1:8080", true, u"12345"),
            u"http://127.0.0.1:8080/adcbin/forecastfox/weather_data.asp?metric=0&location=12345");
  EXPECT_EQ(ForecastUrl(u"weather.example", false, u"12345"),
            u"http://weather.example/adcbin/forecastfox/weather_data.asp?metric=1&location=12345");
}

TEST(ForecastRequest, LocationCodeIsPercentEncoded) {
  // Each UTF-8 byte outside letters, digits and "-_.~" becomes a percent sign and two hex digits,
  // so the two units of U+1F600 give four escapes. An unpaired surrogate has no UTF-8 form and is
  // sent as U+FFFD, EF BF BD.
  const struct {
    std::u16string code;
    const char16_t* encoded;
  } cases[] = {
      {u"EUR|UK|UK001|LONDON", u"EUR%7CUK%7CUK001%7CLONDON"},
      {u"a&metric=1#x", u"a%26metric%3D1%23x"},
      {u"New York/NY 10001", u"New%20York%2FNY%2010001"},
      {u"Z\u00FCrich", u"Z%C3%BCrich"},
      {u"\u6771\u4EAC", u"%E6%9D%B1%E4%BA%AC"},
      {u"\U0001F600", u"%F0%9F%98%80"},
      {std::u16string(1, char16_t(0xD800)), u"%EF%BF%BD"},
      {u"safe-_.~", u"safe-_.~"},
  };
  const std::u16string prefix = u"http://h/adcbin/forecastfox/weather_data.asp?metric=0&location=";
  for (const auto& c : cases) {
    EXPECT_EQ(ForecastUrl(u"h", true, c.code), prefix + c.encoded);
  }
}

TEST(ForecastRequest, ServerComesFromTheSettingsWhenItIsAHost) {
  // A port may follow the host, but a path, a user name or an empty host makes the whole value
  // unusable; no part of it is kept.
  const struct {
    const char16_t* stored;  // null: no value
    const char16_t* server;
  } cases[] = {
      {nullptr, kDefaultWeatherServer},
      {u"", kDefaultWeatherServer},
      {u"127.0.0.1:4321", u"127.0.0.1:4321"},
      {u"weather.example.org", u"weather.example.org"},
      {u"evil.example/path?x=", kDefaultWeatherServer},
      {u"user@host", kDefaultWeatherServer},
      {u":80", kDefaultWeatherServer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::string(c.stored, c.stored + std::char_traits<char16_t>::length(c.stored)) : "none");
    CRegistry key;
    ASSERT_TRUE(key.Open(kSettingsKey, true));
    if (c.stored) {
      key.WriteString(kWeatherServerValue, c.stored);
    } else {
      // Deletes the value instead of writing an empty text, which is the next row's case.
      HKEY raw = nullptr;
      RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, 0, &raw);
      RegDeleteValue(raw, kWeatherServerValue);
      RegCloseKey(raw);
    }
    EXPECT_EQ(WeatherServer(), c.server);
  }
}

}  // namespace
