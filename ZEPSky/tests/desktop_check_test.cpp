#include <gtest/gtest.h>

#include <windows.h>

#include "engine/settings/program_settings.h"
#include "foundation/dates/current_time.h"
#include "info/weather/weather_store.h"
#include "testing/device_programs.h"

namespace {

class Counter {
 public:
  void Hit() { ++hits; }
  int hits = 0;
};

// The desktop's check while a ZEPSky it started still works: a stand-in program runs as
// "ZEPSky.exe" until the event "StandInGo" is set.
TEST(DesktopCheck, CheckWhileItsRunStillWorksStartsNoOther) {
  ce::testing::InstallBuiltProgram("zepsky_stand_in", "Program Files/Test/ZEPSky.exe");
  HANDLE go = CreateEvent(nullptr, TRUE, FALSE, u"StandInGo");
  ResetEvent(go);

  WeatherCity city;
  city.name = u"London";
  city.locationCode = u"LON";
  Settings().cities = {city};
  Settings().weatherUpdate = 60;
  InitWeather();
  CheckWeatherUpdate(false);  // stale: never updated

  PROCESS_INFORMATION run{};
  std::u16string command_line;
  ASSERT_TRUE(CreateProcess(u"\\Program Files\\Test\\ZEPSky.exe", command_line.data(), nullptr, nullptr, FALSE, 0,
                            nullptr, nullptr, nullptr, &run));
  Counter counter;
  Functor<Counter> listener(&counter, &Counter::Hit);
  const int id = AddWeatherListener(&listener);
  CheckWeatherUpdate(false);
  CheckWeatherUpdate(true);
  EXPECT_EQ(counter.hits, 0);
  EXPECT_EQ(GetWeatherUpdatedText(), u"Updating");

  SetEvent(go);
  ASSERT_EQ(WaitForSingleObject(run.hProcess, 10000), WAIT_OBJECT_0);
  CheckWeatherUpdate(false);  // the run ended without a report: the data is still stale
  EXPECT_EQ(counter.hits, 1);

  RemoveWeatherListener(id);
  DeleteWeatherLock();
  Settings().cities.clear();
  CloseHandle(run.hProcess);
  CloseHandle(run.hThread);
  CloseHandle(go);
}

}  // namespace
