// The weather store's process-wide state, shared by its operations and its queries.
#pragma once

#include <memory>
#include <vector>

#include <windows.h>

#include "engine/shell/functor.h"
#include "shared/weather/weather_city.h"

struct WeatherListener {
  int id;
  IFunctor* functor;
};

// The lock exists between InitWeather and DeleteWeatherLock; queries outside that time run
// unguarded on the one thread there is then.
class WeatherLock {
 public:
  WeatherLock();
  ~WeatherLock();
  WeatherLock(const WeatherLock&) = delete;
  WeatherLock& operator=(const WeatherLock&) = delete;
  CRITICAL_SECTION* get() { return &section_; }

 private:
  CRITICAL_SECTION section_;
};

struct WeatherState {
  std::unique_ptr<WeatherLock> lock;
  bool updating = false;
  double runStarted = 0;  // when the store last started ZEPSky
  double lastCheckDate = 0;
  std::vector<WeatherListener> listeners;
  bool forceIconReload = false;
};

WeatherState& GetWeatherState();
// The settings' city list.
std::vector<WeatherCity>& WeatherCities();

class WeatherLockGuard {
 public:
  WeatherLockGuard();
  ~WeatherLockGuard();
  WeatherLockGuard(const WeatherLockGuard&) = delete;
  WeatherLockGuard& operator=(const WeatherLockGuard&) = delete;

 private:
  CRITICAL_SECTION* section_;
};
