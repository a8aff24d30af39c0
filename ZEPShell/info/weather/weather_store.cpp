#include "info/weather/weather_store.h"

#include <algorithm>

#include "engine/settings/program_settings.h"
#include "foundation/dates/current_time.h"
#include "foundation/files/folders.h"
#include "foundation/launch/process_lookup.h"
#include "foundation/launch/program_launch.h"
#include "info/weather/weather_state.h"
#include "shared/weather/city_list.h"
#include "shared/weather/weather_registry.h"
#include "shared/weather/weather_rules.h"

WeatherLock::WeatherLock() { InitializeCriticalSection(&section_); }
WeatherLock::~WeatherLock() { DeleteCriticalSection(&section_); }

WeatherState& GetWeatherState() {
  static WeatherState state;
  return state;
}

std::vector<WeatherCity>& WeatherCities() { return Settings().cities; }

WeatherLockGuard::WeatherLockGuard() {
  WeatherState& state = GetWeatherState();
  section_ = state.lock ? state.lock->get() : nullptr;
  if (section_) EnterCriticalSection(section_);
}

WeatherLockGuard::~WeatherLockGuard() {
  if (section_) LeaveCriticalSection(section_);
}

namespace {

// A run the store started a moment ago that still works: another start would only end it early
// (or, started later, make it report before it has written anything).
bool RunInProgress(double now) {
  const WeatherState& state = GetWeatherState();
  if (!state.updating || now - state.runStarted >= kWeatherRunAllowance) return false;
  return FindProcessId(kWeatherProgram) != 0;
}

}  // namespace

void InitWeather() {
  GetWeatherState().lock = std::make_unique<WeatherLock>();
  ReadWeatherUpdatedStamp();
}

void DeleteWeatherLock() { GetWeatherState().lock.reset(); }

int ReadWeatherUpdatedStamp() {
  const double stamp = ReadWeatherStamp();
  auto& cities = WeatherCities();
  for (WeatherCity& city : cities) city.current.updateStamp = stamp;
  return static_cast<int>(cities.size());
}

void LoadWeatherCity(int index, WeatherCity& city) { ReadCityWeather(index, city, Settings().fahrenheit); }

// ZEPSky wrote each city's weather at the city's place in the stored list, which differs from its
// place in memory past ten cities (the stored list reads in the text order of its value names) and
// while the settings' changes are not saved yet. A city that the stored list lacks got nothing and
// keeps what it shows.
void ReloadWeather() {
  auto& cities = WeatherCities();
  const std::vector<int> indexes = StoredWeatherIndexes(cities);
  for (std::size_t i = 0; i < cities.size(); ++i) {
    if (indexes[i] >= 0) LoadWeatherCity(indexes[i], cities[i]);
  }
  ReadWeatherUpdatedStamp();
  GetWeatherState().updating = false;
  NotifyWeatherListeners();
}

bool IsWeatherStale() {
  const auto& cities = WeatherCities();
  if (cities.empty()) return true;
  const double stamp = cities.front().current.updateStamp;
  if (stamp == 0) return true;
  return CurrentDateTime() - stamp >= UpdateInterval(Settings().weatherUpdate);
}

void CheckWeatherUpdate(bool force) {
  if (WeatherCities().empty()) return;
  const double now = CurrentDateTime();
  if ((force || IsWeatherStale()) && !RunInProgress(now)) StartWeatherDownload();
  WeatherState& state = GetWeatherState();
  if (WholeDay(now) != WholeDay(state.lastCheckDate)) {
    state.lastCheckDate = now;
    NotifyWeatherListeners();
  }
}

void StartWeatherDownload() {
  WeatherState& state = GetWeatherState();
  state.updating = true;
  state.runStarted = CurrentDateTime();
  NotifyWeatherListeners();
  RunProgram(GetAppFolder() + kWeatherProgram, u"", -1);
}

int AddWeatherListener(IFunctor* functor) {
  auto& listeners = GetWeatherState().listeners;
  int id = 1;
  while (std::any_of(listeners.begin(), listeners.end(), [id](const WeatherListener& l) { return l.id == id; })) ++id;
  listeners.push_back({id, functor});
  return id;
}

void RemoveWeatherListener(int id) {
  auto& listeners = GetWeatherState().listeners;
  const auto found = std::find_if(listeners.begin(), listeners.end(), [id](const WeatherListener& l) { return l.id == id; });
  if (found != listeners.end()) listeners.erase(found);
}

// A listener may add or remove listeners while it runs: the list is walked by position and a copy
// of each entry is called.
void NotifyWeatherListeners() {
  auto& listeners = GetWeatherState().listeners;
  for (std::size_t i = 0; i < listeners.size(); ++i) {
    const WeatherListener listener = listeners[i];
    if (listener.functor) listener.functor->Invoke();
  }
}

bool WeatherForceIconReload() { return GetWeatherState().forceIconReload; }
void SetWeatherForceIconReload(bool force) { GetWeatherState().forceIconReload = force; }
