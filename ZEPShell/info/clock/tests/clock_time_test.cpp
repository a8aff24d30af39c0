#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "clock_fixture.h"
#include "engine/events/system_event_hub.h"
#include "engine/events/ui_thread_work.h"
#include "info/clock/clock.h"
#include "info/clock/time_value_watch.h"

namespace {

using namespace clock_tests;

constexpr int kMonrovia = 16;  // GMT, no daylight saving
constexpr int kLondon = 15;    // GMT with the European summer time

// Runs the UI thread's posted work until `done` holds (10 s at most).
bool PumpUntil(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    RunPostedUiWork();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// What the device's broker does at each minute's turn and when the clock is set.
void WriteMinuteValue() {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  FILETIME stamp{};
  SystemTimeToFileTime(&now, &stamp);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kDateTimeStateKey, 0, nullptr, 0, 0, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueEx(key, kDateTimeStateValue, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&stamp), sizeof(stamp));
  RegCloseKey(key);
}

void SetDeviceClock(const SYSTEMTIME& utc) { ASSERT_TRUE(SetSystemTime(&utc)); }

::testing::AssertionResult Shows(const Clock& clock, int hour, int minute) {
  const SYSTEMTIME& t = clock.displayedTime;
  if (t.wHour == hour && t.wMinute == minute) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "shows " << t.wYear << "-" << t.wMonth << "-" << t.wDay << " " << t.wHour
                                       << ":" << t.wMinute;
}

class ClockTime : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareDevice();
    BindUiThread();
  }
  void TearDown() override { DiscardPostedUiWork(); }

  // A digital clock, which needs no pictures, on the zone.
  static std::unique_ptr<Clock> Started(int zone) {
    auto clock = std::make_unique<Clock>();
    clock->kind = kClockDigital;
    clock->timeZoneIndex = zone;
    clock->Rebuild();
    return clock;
  }
};

TEST_F(ClockTime, ShowsTheNewTimeOnlyWhenTheMinuteValueChanges) {
  SetDeviceClock(Utc(2026, 12, 17, 8, 30));
  const auto clock = Started(kMonrovia);
  ASSERT_TRUE(clock->Watching());
  EXPECT_TRUE(Shows(*clock, 8, 30));

  // The device's clock moves on, but nobody has told the clock: it still shows what it fetched.
  SetDeviceClock(Utc(2026, 12, 17, 9, 47));
  RunPostedUiWork();
  FireSystemEvent(kEventTime);
  FireRefreshEvent();
  RunPostedUiWork();
  EXPECT_TRUE(Shows(*clock, 8, 30));

  WriteMinuteValue();
  EXPECT_TRUE(PumpUntil([&] { return static_cast<bool>(Shows(*clock, 9, 47)); }));
}

TEST_F(ClockTime, PowerEventFetchesTheTimeAgain) {
  SetDeviceClock(Utc(2026, 12, 17, 10, 0));
  const auto clock = Started(kMonrovia);
  SetDeviceClock(Utc(2026, 12, 17, 10, 15));
  FireSystemEvent(kEventPowerStatus);
  EXPECT_TRUE(PumpUntil([&] { return static_cast<bool>(Shows(*clock, 10, 15)); }));
}

TEST_F(ClockTime, ZoneClockCrossesTheSpringChange) {
  SetDeviceClock(Utc(2026, 3, 29, 0, 59));
  const auto clock = Started(kLondon);
  EXPECT_TRUE(Shows(*clock, 0, 59));
  SetDeviceClock(Utc(2026, 3, 29, 1, 0));
  WriteMinuteValue();
  EXPECT_TRUE(PumpUntil([&] { return static_cast<bool>(Shows(*clock, 2, 0)); }));
  EXPECT_EQ(clock->displayedTime.wDay, 29);
}

TEST_F(ClockTime, ZoneTheDatabaseDoesNotKnowShowsTheDevicesLocalTime) {
  SetDeviceClock(Utc(2026, 12, 17, 8, 30));
  SYSTEMTIME local{};
  GetLocalTime(&local);
  const auto clock = Started(5000);
  EXPECT_TRUE(Shows(*clock, local.wHour, local.wMinute));
  EXPECT_EQ(clock->displayedTime.wDay, local.wDay);
}

TEST_F(ClockTime, RebuildKeepsOneWatchAndAGoneClockHearsNothing) {
  SetDeviceClock(Utc(2026, 12, 17, 11, 0));
  auto clock = Started(kMonrovia);
  clock->Rebuild();
  clock->Unload();
  clock->Reload();
  ASSERT_TRUE(clock->Watching());
  clock.reset();
  // Work posted for the gone clock, and calls after its watch closed, must find nothing to touch.
  WriteMinuteValue();
  FireSystemEvent(kEventPowerStatus);
  const auto survivor = Started(kMonrovia);
  SetDeviceClock(Utc(2026, 12, 17, 11, 5));
  WriteMinuteValue();
  EXPECT_TRUE(PumpUntil([&] { return static_cast<bool>(Shows(*survivor, 11, 5)); }));
}

}  // namespace
