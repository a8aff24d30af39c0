/*
 * Downloads a forecast for each listed city, stores it in the registry, stamps the update and
 * posts a finish message to the desktop window. ZEPSkyMain opens the run block first: its creator
 * claims it and does the work, while a later run lets EndStaleRun judge the holder and only posts
 * the message. Each answer passes through a temporary file into memory and on to
 * StoreCityForecast, which checks it before writing. The settings object carries the cities along
 * and is filled in as they are parsed.
 */
#include "weather_run.h"

#include <connmgr.h>
#include <wininet.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "forecast_request.h"
#include "forecast_xml.h"
#include "foundation/dates/current_time.h"
#include "foundation/net/http_download.h"
#include "foundation/net/network.h"
#include "foundation/registry/registry.h"
#include "run_block.h"
#include "shared/settings_keys.h"
#include "shared/weather/city_list.h"
#include "shared/weather/weather_registry.h"
#include "shared/weather/weather_rules.h"
#include "xml_scan.h"

namespace {

constexpr DWORD kConnectionTimeoutMs = 30000;

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// The size comes from seeking to the end. A failed ftell gives -1 and is refused together with an
// empty file, and the limit is checked before the memory is allocated.
std::optional<std::string> ReadWhole(FILE* file) {
  if (std::fflush(file) != 0 || std::fseek(file, 0, SEEK_END) != 0) return std::nullopt;
  const long size = std::ftell(file);
  if (size <= 0 || static_cast<unsigned long>(size) > kMaxForecastBytes) return std::nullopt;
  std::rewind(file);
  std::string body(static_cast<std::size_t>(size), '\0');
  if (std::fread(body.data(), 1, body.size(), file) != body.size()) return std::nullopt;
  return body;
}

}  // namespace

WeatherRunSettings LoadWeatherSettings() {
  WeatherRunSettings settings;
  for (const CityListEntry& entry : ReadCityList()) settings.cities.push_back(ListedCity(entry));
  CRegistry key;
  // If the key cannot be opened, the defaults of the struct stand: Fahrenheit on, autoconnect off.
  if (key.Open(kSettingsKey, true)) {
    key.ReadBoolDef(u"Farenheit", settings.fahrenheit, true);
    key.ReadBoolDef(u"Autoconnect to Internet", settings.autoconnect, false);
  }
  return settings;
}

bool StoreCityForecast(int index, WeatherCity& city, std::string_view document, double now) {
  ResetCityWeather(city);
  city.current.updateStamp = now;
  const int firstDay = WholeDay(now);
  city.current.imperial = ParseUnits(document);
  bool anyDay = false;
  for (int day = 0; day < kForecastDays; ++day) {
    // The parser stands left of the || so that it runs for every day; the other way round, the
    // first day found would skip the rest.
    anyDay = ParseForecastDay(document, day, city.days[day]) || anyDay;
    city.days[day].dayNumber = firstDay + day;
  }
  const bool hasCurrent = ParseCurrentConditions(document, city.current);
  // Tested before the write, so a refused document leaves the registry alone, though `city` has
  // already been changed in memory.
  if (!IsWholeDocument(document) || (!hasCurrent && !anyDay)) return false;
  WriteCityWeather(index, city);
  return true;
}

bool UpdateAllCities(WeatherRunSettings& settings) {
  const std::u16string server = WeatherServer();
  // Null may mean not asked for, already connected or failed, so IsOnline alone decides whether to
  // download.
  HANDLE connection = settings.autoconnect ? BringUpConnection(u"http://" + server + u"/") : nullptr;
  bool any = false;
  if (IsOnline()) {
    for (std::size_t i = 0; i < settings.cities.size(); ++i) {
      try {
        WeatherCity& city = settings.cities[i];
        const auto body = HttpGetToMemory(ForecastUrl(server, settings.fahrenheit, city.locationCode));
        if (body && StoreCityForecast(static_cast<int>(i), city, *body, CurrentDateTime())) any = true;
      } catch (const std::exception&) {
        // The city is abandoned; the others still download.
      }
    }
  }
  // Reached after a failed city too, since its exception is caught inside the loop.
  ReleaseConnection(connection);
  return any;
}

std::optional<std::string> HttpGetToMemory(const std::u16string& url) {
  // The temporary file is deleted when the closer closes it, on every return path.
  const std::unique_ptr<FILE, FileCloser> file(std::tmpfile());
  if (!file) return std::nullopt;
  if (!HttpGetToFile(url, nullptr, file.get(), nullptr, nullptr)) return std::nullopt;
  return ReadWhole(file.get());
}

HANDLE BringUpConnection(const std::u16string& url) {
  if (IsNetworkConnected()) return nullptr;
  GUID network{};
  if (ConnMgrMapURL(url.c_str(), &network, nullptr) < 0) return nullptr;
  CONNMGR_CONNECTIONINFO info{};
  info.cbSize = 64;
  info.dwParams = CONNMGR_PARAM_GUIDDESTNET;
  info.dwFlags = CONNMGR_FLAG_PROXY_HTTP | CONNMGR_FLAG_PROXY_WAP | CONNMGR_FLAG_PROXY_SOCKS4 | CONNMGR_FLAG_PROXY_SOCKS5;
  info.dwPriority = CONNMGR_PRIORITY_USERINTERACTIVE;
  info.guidDestNet = network;
  HANDLE connection = nullptr;
  DWORD status = 0;
  if (ConnMgrEstablishConnectionSync(&info, &connection, kConnectionTimeoutMs, &status) < 0) return nullptr;
  // The call can succeed without a connection. The caller then gets null and could not release the
  // handle, so it is released here.
  if (status != CONNMGR_STATUS_CONNECTED) {
    if (connection) ConnMgrReleaseConnection(connection, 0);
    return nullptr;
  }
  return connection;
}

void ReleaseConnection(HANDLE connection) {
  if (connection) ConnMgrReleaseConnection(connection, 1);
}

bool IsOnline() {
  DWORD flags = 0;
  return InternetGetConnectedState(&flags, 0) && (flags & INTERNET_CONNECTION_OFFLINE) == 0;
}

void FinishWeatherUpdate(bool anyCityUpdated) {
  if (anyCityUpdated) WriteWeatherStamp(CurrentDateTime());
  PostWeatherFinish();
}

void PostWeatherFinish() {
  const HWND desktop = FindWindow(kDesktopWindowClass, nullptr);
  // A registered message has the same number in every process that registers the same string.
  // Posting does not wait for the receiver.
  if (desktop) PostMessage(desktop, RegisterWindowMessage(kWeatherFinishMessage), 0, 0);
}

int ZEPSkyMain() {
  auto block = RunBlock::Open();
  if (!block || !block->created()) {
    if (block) EndStaleRun(*block, CurrentDateTime());
    // The block lasts as long as a holder does, so this run lets go before it reports.
    block.reset();
    PostWeatherFinish();
    return 1;
  }
  // Claimed before any network work, so that a later run can judge this one's age while it is
  // still downloading.
  block->Claim(CurrentDateTime(), GetCurrentProcessId());
  InitNetwork();
  WeatherRunSettings settings = LoadWeatherSettings();
  FinishWeatherUpdate(UpdateAllCities(settings));
  ShutdownNetwork();
  return 0;
}
