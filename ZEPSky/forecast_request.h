// Where ZEPSky asks for a city's forecast: the service host from the settings and the request.
#pragma once

#include <string>
#include <string_view>

// The settings value naming the service ("host" or "host:port") and the host used without it.
inline constexpr const char16_t* kWeatherServerValue = u"Weather Server";
inline constexpr const char16_t* kDefaultWeatherServer = u"forecastfox.accuweather.com";

// The configured host; the default when the value is missing or holds anything but a host name
// with an optional port.
std::u16string WeatherServer();

// "http://<server>/adcbin/forecastfox/weather_data.asp?metric=<0|1>&location=<code>", the code
// percent-encoded as UTF-8 so that it cannot change the request.
std::u16string ForecastUrl(std::u16string_view server, bool fahrenheit, std::u16string_view locationCode);
