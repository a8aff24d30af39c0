/*
 * Runs the weather store against the real registry: the tests write made-up city weather and a
 * download stamp, let ReloadWeather read them into the settings' city list, and then ask the
 * store's getters. The fixture prepares two cities, the stored city list and the lock before each
 * test, since a reload finds a city's weather only through its place in the stored list. Stamps
 * are day counts with the time as fraction, so n minutes are n / 1440. Settings, listeners and the
 * store's state belong to the whole process and outlive a single test unless they are reset.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <windows.h>

#include "engine/settings/program_settings.h"
#include "foundation/dates/current_time.h"
#include "foundation/registry/registry.h"
#include "info/weather/weather_store.h"
#include "shared/weather/city_list.h"
#include "shared/weather/tests/stored_city_list.h"
#include "shared/weather/weather_registry.h"

namespace {

// Counts notifications. The store keeps only the functor's pointer, so a counter and its functor
// must outlive every notification sent while they are registered.
class Counter {
 public:
  void Hit() { ++hits; }
  int hits = 0;
};

// Fills only the name and the location code; the weather fields keep their defaults until a reload
// or a test sets them.
WeatherCity City(const char16_t* name, const char16_t* code) {
  WeatherCity city;
  city.name = name;
  city.locationCode = code;
  return city;
}

// The weather a download of `stamp` leaves for one city: the forecast's day numbers start on the
// stamp's day.
WeatherCity Downloaded(double stamp, bool imperial = true) {
  WeatherCity city;
  city.current.imperial = imperial;
  city.current.text = u"Sunny";
  city.current.code = 1;
  city.current.temperature = 50;
  city.current.windChill = 33;
  city.current.humidity = 85;
  city.current.windSpeed = 12;
  city.current.windDirection = u"NNW";
  city.current.sunrise = u"6:42 am";
  city.current.sunset = u"7:10 PM";
  // Each day's numbers rise with d, so an expected value tells which record day was read: a high
  // of 42 is day 2, a code of 13 is day 1.
  for (int d = 0; d < kForecastDays; ++d) {
    // The digit is a single character made from '0' + d, which holds only for day numbers up to 9.
    city.days[d].dayName = d == 0 ? u"Today" : u"Day" + std::u16string(1, static_cast<char16_t>(u'0' + d));
    city.days[d].dateText = u"date";
    city.days[d].low = 30 + d;
    city.days[d].high = 40 + d;
    city.days[d].text = u"Text " + std::u16string(1, static_cast<char16_t>(u'0' + d));
    city.days[d].code = 12 + d;
    // The cast drops the time of day: a stamp of 45000.9 gives days 45000, 45001 and so on.
    city.days[d].dayNumber = static_cast<int>(stamp) + d;
  }
  return city;
}

class WeatherStoreTest : public ::testing::Test {
 protected:
  // The order matters: the cities must be in the settings before they are stored, and before
  // InitWeather, which copies the stamp into each of them.
  void SetUp() override {
    Settings().fahrenheit = true;
    Settings().weatherUpdate = 60;
    Settings().cities = {City(u"London", u"LON"), City(u"Sydney", u"SYD")};
    StoreCityList(Settings().cities);
    InitWeather();
  }
  // A test's local functors are already destroyed here, so listeners are removed by id and nothing
  // may notify before that. An id that the test removed itself is simply not found.
  void TearDown() override {
    for (int id : ids_) RemoveWeatherListener(id);
    DeleteWeatherLock();
    Settings().cities.clear();
  }

  // Puts a download of `stamp` into the registry and reloads the store from it.
  void Store(double stamp, bool imperial = true) {
    // Every city gets the same weather, and the stamp is written before the reload because the
    // reload copies it into the cities. The reload also ends the updating display and notifies, so
    // a listener registered earlier counts one hit per call.
    WriteCityWeather(0, Downloaded(stamp, imperial));
    WriteCityWeather(1, Downloaded(stamp, imperial));
    WriteWeatherStamp(stamp);
    ReloadWeather();
  }

  // Remembers the id so that TearDown can remove the listener even when an expectation failed.
  int Listen(IFunctor* functor) {
    const int id = AddWeatherListener(functor);
    ids_.push_back(id);
    return id;
  }

  std::vector<int> ids_;
};

TEST_F(WeatherStoreTest, ReloadReadsEveryCityAndTellsTheListeners) {
  Counter counter;
  Functor<Counter> functor(&counter, &Counter::Hit);
  Listen(&functor);
  const double now = CurrentDateTime();
  Store(now - 5.0 / 1440);
  EXPECT_EQ(counter.hits, 1);
  EXPECT_EQ(GetWeatherCityCount(), 2);
  EXPECT_EQ(GetWeatherCityName(1), u"Sydney");
  EXPECT_EQ(GetCurrentTemperature(1), 50);
  EXPECT_EQ(GetWindChill(0), 33);
  EXPECT_EQ(GetHumidity(0), 85);
  EXPECT_EQ(GetWindSpeed(0), 12);
  EXPECT_EQ(GetWindDirectionText(0), u"NNW");
  EXPECT_EQ(GetConditionText(0), u"Sunny");
  EXPECT_EQ(GetForecastHigh(2, 0), 42);
  EXPECT_EQ(GetForecastDayName(0, 0), u"Today");
  EXPECT_EQ(GetForecastConditionText(3, 1), u"Text 3");
  EXPECT_EQ(GetWeatherUpdatedText(), u"5 mins ago");
}

// Twelve cities stored by position read back in the text order of their value names ("0", "1",
// "10", "11", "2", ...), and ZEPSky writes each city's weather at its place in that order; a city
// added since the list was stored got nothing and keeps what it shows.
TEST_F(WeatherStoreTest, ReloadReadsEachCityAtTheIndexZEPSkyGaveIt) {
  std::vector<WeatherCity> cities;
  for (int i = 0; i < 12; ++i) {
    const std::u16string code(1, static_cast<char16_t>(u'a' + i));
    cities.push_back(City((u"City " + code).c_str(), code.c_str()));
  }
  StoreCityList(cities);
  const std::vector<CityListEntry> stored = ReadCityList();
  ASSERT_EQ(stored.size(), 12u);
  for (std::size_t index = 0; index < stored.size(); ++index) {
    WeatherCity weather = Downloaded(CurrentDateTime());
    // The temperature carries the city's place in memory: code 'a' gives 100 and 'k' gives 110.
    // Stored index 2 holds value name "10", thus city 'k', so a reload that used memory positions
    // would give city 2 the 110 instead of 102.
    weather.current.temperature = 100 + (stored[index].locationCode[0] - u'a');
    WriteCityWeather(static_cast<int>(index), weather);
  }
  // Added after StoreCityList, so it has no stored index and the reload must leave its 7 alone.
  WeatherCity added = City(u"Added", u"new");
  added.current.temperature = 7;
  cities.push_back(added);
  Settings().cities = cities;

  ReloadWeather();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Settings().cities[i].current.temperature, 100 + i) << i;
  EXPECT_EQ(Settings().cities[12].current.temperature, 7);
}

TEST_F(WeatherStoreTest, StartedDownloadShowsUpdatingUntilTheRunReports) {
  Store(CurrentDateTime() - 2.0);
  Counter counter;
  Functor<Counter> functor(&counter, &Counter::Hit);
  Listen(&functor);
  EXPECT_EQ(GetWeatherUpdatedText(), u"2 days ago");
  StartWeatherDownload();
  // The one hit comes from the start itself, which sets the updating flag and notifies before it
  // launches the program.
  EXPECT_EQ(counter.hits, 1);
  EXPECT_EQ(GetWeatherUpdatedText(), u"Updating");
  ReloadWeather();
  // Starting a download leaves the stamp as it was, so the old age shows again once the reload
  // clears the flag.
  EXPECT_EQ(GetWeatherUpdatedText(), u"2 days ago");
}

TEST_F(WeatherStoreTest, NeverUpdatedAndNoCitySayNever) {
  CRegistry key;
  key.Open(kSettingsKey, true);
  HKEY raw = nullptr;
  RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, 0, &raw);
  RegDeleteValue(raw, kWeatherUpdatedValue);
  RegCloseKey(raw);
  ReloadWeather();
  EXPECT_EQ(GetWeatherUpdatedText(), u"Never");
  EXPECT_TRUE(IsWeatherStale());
  // An empty list takes another path than a missing stamp: both functions answer before they look
  // at any city.
  Settings().cities.clear();
  EXPECT_EQ(GetWeatherUpdatedText(), u"Never");
  EXPECT_TRUE(IsWeatherStale());
}

TEST_F(WeatherStoreTest, StaleOnceTheUpdateIntervalHasPassed) {
  const double now = CurrentDateTime();
  Store(now - 30.0 / 1440);
  EXPECT_FALSE(IsWeatherStale());
  // The interval is read at each question, so data 30 minutes old turns stale when 60 becomes 20,
  // without a reload.
  Settings().weatherUpdate = 20;
  EXPECT_TRUE(IsWeatherStale());
  Settings().weatherUpdate = 2880;  // two days: longer than a day counts in full
  Store(now - 1.5);
  EXPECT_FALSE(IsWeatherStale());
}

TEST_F(WeatherStoreTest, YesterdaysDataAnswersCurrentValuesFromTheForecast) {
  // A time late on the previous day: the data may be only a few hours old, but the calendar day
  // decides, not the age.
  const double yesterdayEvening = static_cast<int>(CurrentDateTime()) - 1 + 0.9;
  Store(yesterdayEvening);
  EXPECT_EQ(GetCurrentTemperature(0), kWeatherNotToday);
  EXPECT_EQ(GetWindChill(0), kWeatherNotToday);
  EXPECT_EQ(GetHumidity(0), kWeatherNotToday);
  EXPECT_EQ(GetWindSpeed(0), kWeatherNotToday);
  EXPECT_EQ(GetWindDirectionText(0), u"N/A");
  EXPECT_EQ(GetSunriseText(0), u"N/A");
  // The record starts yesterday, so offset 0 is record day 1, with high 40 + 1 and code 12 + 1.
  EXPECT_EQ(GetForecastDayIndex(0, 0), 1);
  EXPECT_EQ(GetForecastHigh(0, 0), 41);
  EXPECT_EQ(GetForecastDayName(0, 0), u"Day1");
  EXPECT_EQ(GetConditionCode(0, true), 13);   // record day 1
  EXPECT_EQ(GetConditionText(0), u"Text 1");
  EXPECT_EQ(GetForecastLow(9, 0), 0);         // record day 10 does not exist
  EXPECT_EQ(GetForecastDayName(9, 0), u"N/A");
}

TEST_F(WeatherStoreTest, FahrenheitDataIsShownInCelsiusWhenFahrenheitIsOff) {
  Store(CurrentDateTime());
  Settings().fahrenheit = false;
  EXPECT_EQ(GetCurrentTemperature(0), 10);
  // 33 F is 0.56 C and is expected as 0, while 30 F is -1.11 C and is expected as -1: the fraction
  // is cut off toward zero.
  EXPECT_EQ(GetWindChill(0), 0);
  EXPECT_EQ(GetForecastHigh(0, 0), 4);   // 40 F
  EXPECT_EQ(GetForecastLow(0, 0), -1);   // 30 F
  Store(CurrentDateTime(), false);
  EXPECT_EQ(GetCurrentTemperature(0), 50);
  Settings().fahrenheit = true;
  EXPECT_EQ(GetCurrentTemperature(0), 50);  // metric data is never made Fahrenheit
}

TEST_F(WeatherStoreTest, MissingImperialValueFollowsTheFahrenheitSetting) {
  Store(CurrentDateTime());
  HKEY raw = nullptr;
  RegOpenKeyEx(HKEY_CURRENT_USER, WeatherCurrentKey(0).c_str(), 0, 0, &raw);
  RegDeleteValue(raw, u"Imperial");
  RegCloseKey(raw);
  for (const bool fahrenheit : {true, false}) {
    Settings().fahrenheit = fahrenheit;
    // A new city for each pass, so that the flag cannot be left over from the pass before.
    WeatherCity city;
    LoadWeatherCity(0, city);
    EXPECT_EQ(city.current.imperial, fahrenheit);
  }
}

TEST_F(WeatherStoreTest, SunTimesAreFormattedOnlyForTodaysData) {
  Store(CurrentDateTime());
  EXPECT_EQ(GetSunriseText(0), u"6:42 AM");
  EXPECT_EQ(GetSunsetText(0), u"7:10 PM");
}

TEST_F(WeatherStoreTest, ConditionCodesAreMappedUnlessRawIsAsked) {
  WeatherCity city = Downloaded(CurrentDateTime());
  const struct {
    int stored;
    int raw;
    int mapped;
  } cases[] = {{1, 1, 32}, {14, 14, 39}, {3200, 0, 0}, {0, 0, 0}, {57, 57, 3200}};
  for (const auto& c : cases) {
    city.current.code = c.stored;
    city.days[0].code = c.stored;
    WriteCityWeather(0, city);
    ReloadWeather();
    EXPECT_EQ(GetConditionCode(0, true), c.raw) << c.stored;
    EXPECT_EQ(GetConditionCode(0, false), c.mapped) << c.stored;
    EXPECT_EQ(GetForecastCode(0, 0, false), c.mapped) << c.stored;
  }
}

TEST_F(WeatherStoreTest, CityOutsideTheListAnswersItsFallback) {
  Store(CurrentDateTime());
  // With two cities, 2 is the first index past the end, and -1 is what PrevWeatherCity leaves in
  // an empty list.
  for (const int city : {-1, 2, 100}) {
    SCOPED_TRACE(city);
    EXPECT_EQ(GetWeatherCityName(city), u"No weather city set");
    EXPECT_EQ(GetCurrentTemperature(city), kWeatherNotToday);
    EXPECT_EQ(GetConditionCode(city, false), 0);
    EXPECT_EQ(GetConditionText(city), u"N/A");
    EXPECT_EQ(GetSunsetText(city), u"N/A");
    // This getter takes the city first, while the other forecast getters take the day first.
    EXPECT_EQ(GetForecastDayIndex(city, 0), -1);
    EXPECT_EQ(GetForecastHigh(0, city), 0);
    EXPECT_EQ(GetForecastDateText(0, city), u"N/A");
  }
}

// "Weather Updated" is 8 bytes any program can write: a value that is no date (not a number, or
// beyond the calendar) counts as no download at all, so the data is stale and a new one stamps it.
TEST_F(WeatherStoreTest, AStampThatIsNoDateCountsAsNeverUpdated) {
  const double today = static_cast<int>(CurrentDateTime());
  // 3e9 is an ordinary finite number but exceeds a 32-bit int, so a test for infinity and NaN
  // alone would let it through.
  for (const double stamp : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e300, -1e300, 3e9, -3e9}) {
    SCOPED_TRACE(stamp);
    // The day numbers come from the real date, not from the bad stamp, so the forecast itself is
    // sound.
    WriteCityWeather(0, Downloaded(today));
    WriteWeatherStamp(stamp);
    ReloadWeather();
    EXPECT_EQ(GetWeatherUpdatedText(), u"Never");
    EXPECT_TRUE(IsWeatherStale());
    EXPECT_EQ(GetCurrentTemperature(0), kWeatherNotToday);
    // Without a usable stamp the offset is taken as the record index itself: day 2 is record 2,
    // with high 42.
    EXPECT_EQ(GetForecastDayIndex(0, 2), 2);
    EXPECT_EQ(GetForecastHigh(2, 0), 42);
  }
}

TEST_F(WeatherStoreTest, ListenerIdsReuseTheLowestFreeNumber) {
  Counter a, b, c;
  Functor<Counter> fa(&a, &Counter::Hit), fb(&b, &Counter::Hit), fc(&c, &Counter::Hit);
  EXPECT_EQ(Listen(&fa), 1);
  EXPECT_EQ(Listen(&fb), 2);
  EXPECT_EQ(Listen(&fc), 3);
  RemoveWeatherListener(2);
  NotifyWeatherListeners();
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 0);
  EXPECT_EQ(c.hits, 1);
  // The gap left by id 2 is filled before 4 is handed out.
  EXPECT_EQ(Listen(&fb), 2);
}

TEST_F(WeatherStoreTest, CheckStartsADownloadOnlyWhenForcedOrStale) {
  Counter counter;
  Functor<Counter> functor(&counter, &Counter::Hit);
  Store(CurrentDateTime());
  CheckWeatherUpdate(false);  // first check of the day: the day-based displays move on
  // Registered only after the first check, since whether that one notifies depends on the date of
  // the last check, which an earlier test may have set.
  Listen(&functor);
  CheckWeatherUpdate(false);
  EXPECT_EQ(counter.hits, 0);
  EXPECT_NE(GetWeatherUpdatedText(), u"Updating");
  CheckWeatherUpdate(true);
  // The day was already checked, so the single hit can only come from the forced start.
  EXPECT_EQ(counter.hits, 1);
  EXPECT_EQ(GetWeatherUpdatedText(), u"Updating");
}

TEST_F(WeatherStoreTest, CheckWithoutCitiesDoesNothing) {
  Settings().cities.clear();
  Counter counter;
  Functor<Counter> functor(&counter, &Counter::Hit);
  Listen(&functor);
  // Even a forced check returns at once on an empty list, before both the start and the day-change
  // notification.
  CheckWeatherUpdate(true);
  EXPECT_EQ(counter.hits, 0);
}

}  // namespace
