/*
 * Checks the state queries against real registry values. Each test writes or deletes the values it
 * depends on before asking, because whatever an earlier test or run stored stays in the registry.
 */
#include "engine/events/state_queries.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Creates the key if it is missing. A failed ASSERT_EQ returns from this helper only, and the
// calling test carries on.
void Write(HKEY root, const char16_t* key, const char16_t* value, DWORD type, const void* data, DWORD size) {
  HKEY opened = nullptr;
  ASSERT_EQ(RegCreateKeyEx(root, key, 0, nullptr, 0, 0, nullptr, &opened, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(opened, value, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  RegCloseKey(opened);
}

// A key that does not open has no value to delete, so that is not a failure.
void Delete(HKEY root, const char16_t* key, const char16_t* value) {
  HKEY opened = nullptr;
  if (RegOpenKeyEx(root, key, 0, 0, &opened) != ERROR_SUCCESS) return;
  RegDeleteValue(opened, value);
  RegCloseKey(opened);
}

TEST(StateQueriesTest, ACallIsActiveOnlyWithTheCallBitInTheStatus) {
  Delete(HKEY_LOCAL_MACHINE, u"System\\State\\Phone", u"Status");
  EXPECT_FALSE(IsPhoneCallActive());
  // Has the call bit 0x20000000 and one other bit; `idle` below keeps just the other bit, so a
  // test for any nonzero status would fail there.
  const DWORD calling = 0x20000010;
  Write(HKEY_LOCAL_MACHINE, u"System\\State\\Phone", u"Status", REG_DWORD, &calling, sizeof calling);
  EXPECT_TRUE(IsPhoneCallActive());
  const DWORD idle = 0x00000010;
  Write(HKEY_LOCAL_MACHINE, u"System\\State\\Phone", u"Status", REG_DWORD, &idle, sizeof idle);
  EXPECT_FALSE(IsPhoneCallActive());
}

TEST(StateQueriesTest, NotificationsAndRemindersAreActiveWhileTheirValueHasBytes) {
  const char16_t* notifications = u"System\\State\\Shell\\Notifications\\Active";
  const char16_t* reminders = u"System\\State\\Shell\\Reminders";
  Delete(HKEY_LOCAL_MACHINE, notifications, u"CLSID");
  Delete(HKEY_CURRENT_USER, reminders, u"Active");
  EXPECT_FALSE(HasActiveNotification());
  EXPECT_FALSE(HasActiveReminder());
  const char16_t clsid[] = u"{1234}";
  // The size counts bytes with the terminator: 7 characters of 2 bytes, 14 in all.
  Write(HKEY_LOCAL_MACHINE, notifications, u"CLSID", REG_SZ, clsid, sizeof clsid);
  EXPECT_TRUE(HasActiveNotification());
  EXPECT_FALSE(HasActiveReminder());
  // The value now exists but is empty, which must still count as no reminder.
  Write(HKEY_CURRENT_USER, reminders, u"Active", REG_BINARY, nullptr, 0);
  EXPECT_FALSE(HasActiveReminder());
  const BYTE one = 1;
  Write(HKEY_CURRENT_USER, reminders, u"Active", REG_BINARY, &one, 1);
  EXPECT_TRUE(HasActiveReminder());
}

TEST(StateQueriesTest, TheNextAlarmIsReadFromItsFileTimeAndZeroWhenUnset) {
  SYSTEMTIME alarm{};
  // An all-zero time stands for an alarm that is not set, though the value itself is present with
  // its full 8 bytes.
  const FILETIME zero{};
  Write(HKEY_CURRENT_USER, u"System\\State\\Shell\\Alarms", u"Next", REG_BINARY, &zero, sizeof zero);
  GetNextAlarm(alarm);
  EXPECT_EQ(alarm.wYear, 0);
  // The day of the week stays 0, because SystemTimeToFileTime ignores it.
  SYSTEMTIME set{};
  set.wYear = 2026;
  set.wMonth = 12;
  set.wDay = 17;
  set.wHour = 7;
  set.wMinute = 30;
  FILETIME next{};
  ASSERT_TRUE(SystemTimeToFileTime(&set, &next));
  Write(HKEY_CURRENT_USER, u"System\\State\\Shell\\Alarms", u"Next", REG_BINARY, &next, sizeof next);
  GetNextAlarm(alarm);
  EXPECT_EQ(alarm.wYear, 2026);
  EXPECT_EQ(alarm.wMonth, 12);
  EXPECT_EQ(alarm.wDay, 17);
  EXPECT_EQ(alarm.wHour, 7);
  EXPECT_EQ(alarm.wMinute, 30);
}

}  // namespace
