/*
 * Runs the two power status calls against the real registry functions: each test puts the battery
 * key into a known state, asks for the status and compares members. The key is shared by all the
 * tests, so those that write values delete it at the end, and the one that expects defaults
 * deletes it first.
 */
#include <gtest/gtest.h>

#include "windows.h"

namespace {

// The fatal assertion leaves only this helper, not the test that called it; it keeps a null key
// from being written to.
void SetBatteryValue(const char16_t* name, DWORD value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"System\\State\\Battery", 0, nullptr, 0, 0, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

void DeleteBatteryKey() { RegDeleteKey(HKEY_LOCAL_MACHINE, u"System\\State\\Battery"); }

TEST(PowerStatusTest, NewDeviceIsOnChargerWithFullBatteries) {
  DeleteBatteryKey();
  SYSTEM_POWER_STATUS_EX2 status{};
  ASSERT_EQ(GetSystemPowerStatusEx2(&status, sizeof(status), TRUE), sizeof(status));
  EXPECT_EQ(status.ACLineStatus, AC_LINE_ONLINE);
  EXPECT_EQ(status.BatteryFlag, BATTERY_FLAG_HIGH);
  EXPECT_EQ(status.BatteryLifePercent, 100);
  EXPECT_EQ(status.BackupBatteryFlag, BATTERY_FLAG_HIGH);
  EXPECT_EQ(status.BackupBatteryLifePercent, 100);
}

TEST(PowerStatusTest, ReadsDeviceStateFromRegistry) {
  SetBatteryValue(u"ACLineStatus", AC_LINE_OFFLINE);
  SetBatteryValue(u"BatteryFlag", BATTERY_FLAG_LOW | BATTERY_FLAG_CHARGING);
  SetBatteryValue(u"BatteryLifePercent", 23);
  SetBatteryValue(u"BackupBatteryFlag", BATTERY_FLAG_NO_BATTERY);
  SYSTEM_POWER_STATUS_EX status{};
  ASSERT_TRUE(GetSystemPowerStatusEx(&status, TRUE));
  EXPECT_EQ(status.ACLineStatus, AC_LINE_OFFLINE);
  EXPECT_EQ(status.BatteryFlag, BATTERY_FLAG_LOW | BATTERY_FLAG_CHARGING);
  EXPECT_EQ(status.BatteryLifePercent, 23);
  EXPECT_EQ(status.BackupBatteryFlag, BATTERY_FLAG_NO_BATTERY);
  EXPECT_EQ(status.BackupBatteryLifePercent, 100);
  DeleteBatteryKey();
}

TEST(PowerStatusTest, ShortRecordGetsItsFirstPart) {
  SetBatteryValue(u"BatteryLifePercent", 55);
  SYSTEM_POWER_STATUS_EX2 status{};
  // A marker beyond the shorter record: it survives only if the copy stops at the length passed
  // in.
  status.BatteryVoltage = 0xABCD;
  EXPECT_EQ(GetSystemPowerStatusEx2(&status, sizeof(SYSTEM_POWER_STATUS_EX), FALSE), sizeof(SYSTEM_POWER_STATUS_EX));
  EXPECT_EQ(status.BatteryLifePercent, 55);
  EXPECT_EQ(status.BatteryVoltage, 0xABCDu);
  DeleteBatteryKey();
}

}  // namespace
