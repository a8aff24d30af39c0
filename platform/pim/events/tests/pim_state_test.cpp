/*
 * These tests check the figures that sum up the store's tasks and appointments, first as a
 * calculation and then as registry values. The first two pass an item list and a moment to
 * ComputePimState, so neither the store nor the clock takes part. The third sets the device's time
 * zone and clock, replaces the store's items and calls UpdatePimState, then reads the values back
 * and counts the notifications they raise. Its steps depend on each other: the watches are
 * registered after a first update, so that only later changes are counted.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ce/registry.h"
#include "ce/registry_broker.h"
#include "kernel/device/device_settings.h"
#include "kernel/time/calendar.h"
#include "kernel/time/device_clock.h"
#include "pim/events/pim_state.h"
#include "pim/query/pim_dates.h"
#include "pim/store/process_pim_store.h"

namespace ce::pim {
namespace {

// The day number counts from 30 December 1899, the day zero of an automation DATE; set_clock below
// rebases it for the device clock.
const std::int64_t kDay = *DayOfCivil(2026, 12, 17);

// Goes through whole seconds rather than adding fractions of a day: At(kDay, 9, 30) is the day's
// start plus 9 * 3600 + 30 * 60 = 34200 seconds.
double At(std::int64_t day, int hour, int minute = 0) {
  return SecondsDate(day * kSecondsPerDay + hour * 3600 + minute * 60);
}

PimItem Appointment(const char16_t* subject, double start, double end, bool all_day = false) {
  PimItem item;
  item.kind = ItemKind::kAppointment;
  item.subject = subject;
  item.start = start;
  item.end = end;
  item.all_day = all_day;
  return item;
}

// A date left as nullopt is one the task does not have; the default importance of 1 stays out of
// the high priority count, while 2 enters it.
PimItem Task(std::optional<double> start, std::optional<double> due, int importance = 1, bool complete = false) {
  PimItem item;
  item.kind = ItemKind::kTask;
  item.task_start = start;
  item.due = due;
  item.importance = importance;
  item.complete = complete;
  return item;
}

// The same list is counted at two moments, so a difference can only come from the date.
TEST(PimStateTest, TaskCountsFollowTheDay) {
  const std::vector<PimItem> items = {
      Task(std::nullopt, At(kDay, 0)),               // due today, active
      Task(At(kDay - 3, 0), At(kDay - 1, 0), 2),     // overdue, active, high
      Task(At(kDay + 7, 0), At(kDay + 8, 0)),        // starts next week: not active
      Task(std::nullopt, At(kDay, 0), 2, true),      // complete: counts nowhere
  };
  const PimState today = ComputePimState(items, At(kDay, 10));
  EXPECT_EQ(today.due_today, 1u);
  EXPECT_EQ(today.overdue, 1u);
  EXPECT_EQ(today.active, 2u);
  EXPECT_EQ(today.high_priority, 1u);
  // One minute past midnight the task due on kDay moves from due today to overdue, which makes two
  // with the one due the day before. The task due on kDay + 8 is in neither count.
  const PimState tomorrow = ComputePimState(items, At(kDay + 1, 0, 1));
  EXPECT_EQ(tomorrow.due_today, 0u);
  EXPECT_EQ(tomorrow.overdue, 2u);
}

// The all-day items lie around each moment yet are neither current nor next; they appear only in
// all_day_today.
TEST(PimStateTest, CurrentAndNextFollowTheClockAndOccurrences) {
  // The series starts a week before kDay, so it can be found on kDay only by working out its
  // occurrence there, 14:00 to 15:00.
  PimItem weekly = Appointment(u"Weekly", At(kDay - 7, 14), At(kDay - 7, 15));
  weekly.recurrence.unit = RecurrenceUnit::kWeek;
  const std::vector<PimItem> items = {
      Appointment(u"Standup", At(kDay, 9), At(kDay, 9, 30)),
      Appointment(u"Long", At(kDay, 8), At(kDay, 12)),
      Appointment(u"Holiday", At(kDay, 0), At(kDay + 1, 0), true),
      Appointment(u"Fair", At(kDay - 1, 0), At(kDay + 2, 0), true),
      weekly,
  };
  // A null current means that no timed appointment is running. At 9:10 both Standup and Long run
  // and Long is expected; at 14:30 the weekly is current and its occurrence a week later is next.
  const struct {
    const char* name;
    double now;
    const char16_t* current;
    const char16_t* next;
  } cases[] = {
      {"early", At(kDay, 7), nullptr, u"Long"},
      {"in both", At(kDay, 9, 10), u"Long", u"Weekly"},
      {"after the standup", At(kDay, 9, 40), u"Long", u"Weekly"},
      {"the weekly's occurrence", At(kDay, 14, 30), u"Weekly", u"Weekly"},
      {"evening", At(kDay, 20), nullptr, u"Weekly"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PimState state = ComputePimState(items, c.now);
    ASSERT_EQ(state.current.has_value(), c.current != nullptr);
    if (c.current) {
      EXPECT_EQ(state.current->subject, c.current);
    }
    ASSERT_TRUE(state.next);
    EXPECT_EQ(state.next->subject, c.next);
    // The names come in the list's order, not by start: Fair began a day before Holiday but stands
    // second.
    EXPECT_EQ(state.all_day_today, u"Holiday, Fair");
  }
  // The weekly's next occurrence, a week on, keeps its time and length.
  const PimState evening = ComputePimState(items, At(kDay, 20));
  EXPECT_EQ(DateSeconds(evening.next->start), DateSeconds(At(kDay + 7, 14)));
  EXPECT_EQ(DateSeconds(evening.next->end), DateSeconds(At(kDay + 7, 15)));
  // Holiday ends at 0:00 of this day and no longer counts, since an end is exclusive; Fair runs on
  // to the following midnight.
  EXPECT_EQ(ComputePimState(items, At(kDay + 1, 10)).all_day_today, u"Fair");
}

std::u16string ReadText(const char16_t* key, const char16_t* value) {
  char16_t buffer[256] = {};
  DWORD size = sizeof buffer;
  DWORD type = 0;
  HKEY handle = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return u"<no key>";
  const LONG result = RegQueryValueEx(handle, value, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(handle);
  return result == ERROR_SUCCESS ? std::u16string(buffer) : u"<none>";
}

// The user data is the address of the counter to raise. It is atomic because the test polls it
// while notifications may arrive on another thread.
void OnChange(HREGNOTIFY, DWORD_PTR user_data, const PBYTE, const UINT) {
  ++*reinterpret_cast<std::atomic<int>*>(user_data);
}

TEST(PimStateTest, TheBrokerValuesChangeOnlyWhenTheirFiguresDo) {
  // With no offset from UTC, the UTC ticks set below and the local times from At name the same
  // hour.
  ASSERT_TRUE(SetDeviceSetting(kTimeZoneSetting, "UTC0"));
  // Half a minute past the hour: the clock's offset is kept in whole seconds.
  const auto set_clock = [](std::int64_t day, int hour) {
    ASSERT_TRUE(SetDeviceUtcTicks((day + DaysFromCivil(1899, 12, 30)) * kTicksPerDay + hour * kTicksPerHour +
                                  30 * kTicksPerSecond));
  };
  set_clock(kDay, 8);
  // The store is emptied first so that only these two appointments decide the values. value_or
  // turns a store that could not be used into a plain failure.
  ASSERT_TRUE(WithPimStore([](PimDatabase& db) {
                PimItem standup = Appointment(u"Standup", At(kDay, 9), At(kDay, 10));
                PimItem lunch = Appointment(u"Lunch", At(kDay + 1, 12), At(kDay + 1, 13));
                return db.DeleteAll() && db.Insert(standup) && db.Insert(lunch);
              }).value_or(false));
  ASSERT_TRUE(UpdatePimState());
  EXPECT_EQ(ReadText(u"System\\State\\Appointments\\Next", u"Subject"), u"Standup");
  EXPECT_EQ(ReadText(u"System\\State\\Appointments\\Current", u"Subject"), u"<none>");

  std::atomic<int> changes{0};
  std::vector<HREGNOTIFY> watches;
  for (const auto& [key, value] : {std::pair{u"System\\State\\Appointments\\Next", u"Subject"},
                                   std::pair{u"System\\State\\Appointments\\Next", u"Start Time"},
                                   std::pair{u"System\\State\\Tasks", u"Active"}}) {
    HREGNOTIFY watch = nullptr;
    ASSERT_EQ(RegistryNotifyCallback(HKEY_CURRENT_USER, key, value, OnChange, reinterpret_cast<DWORD_PTR>(&changes),
                                     nullptr, &watch),
              S_OK);
    watches.push_back(watch);
  }
  // Nothing new: no watcher wakes. A sentinel written afterwards shows the notifications ran.
  ASSERT_TRUE(UpdatePimState());
  // No change cannot be waited for directly. The wait for the sentinel's own notification, at most
  // 500 * 10 ms = 5 seconds, gives an unwanted earlier one time to arrive before changes is
  // checked.
  std::atomic<int> sentinel{0};
  HREGNOTIFY sentinel_watch = nullptr;
  ASSERT_EQ(RegistryNotifyCallback(HKEY_CURRENT_USER, u"Software\\PimStateTest", u"Mark", OnChange,
                                   reinterpret_cast<DWORD_PTR>(&sentinel), nullptr, &sentinel_watch),
            S_OK);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"Software\\PimStateTest", 0, nullptr, 0, 0, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD one = 1;
  RegSetValueEx(key, u"Mark", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
  RegCloseKey(key);
  for (int i = 0; i < 500 && sentinel == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(sentinel, 1);
  EXPECT_EQ(changes, 0);

  // The standup begins: it is current, and the next one is tomorrow's.
  set_clock(kDay, 9);
  // Confirms that local time follows the clock just set, so that a clock or zone problem shows
  // here and not as a wrong subject.
  SYSTEMTIME local{};
  GetLocalTime(&local);
  ASSERT_EQ(local.wHour, 9) << local.wDay << " " << local.wMinute;
  ASSERT_TRUE(UpdatePimState());
  EXPECT_EQ(ReadText(u"System\\State\\Appointments\\Current", u"Subject"), u"Standup");
  // The stored subject is just "Lunch"; the published text gets the prefix because the appointment
  // is on the next day.
  EXPECT_EQ(ReadText(u"System\\State\\Appointments\\Next", u"Subject"), u"Tomorrow: Lunch");
  for (int i = 0; i < 500 && changes < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The third watch, on the active task count, stays silent because the store holds no tasks
  // before or after.
  EXPECT_EQ(changes, 2);  // Next's subject and start time
  // The watches hold the addresses of local counters, so they are closed before those go out of
  // scope.
  for (auto watch : watches) RegistryCloseNotification(watch);
  RegistryCloseNotification(sentinel_watch);
}

}  // namespace
}  // namespace ce::pim
