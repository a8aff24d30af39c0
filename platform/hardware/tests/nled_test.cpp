/*
 * Drives the LED calls as a program would and checks what they leave behind: the Vibrator value in
 * the registry and lines in the device log. The log may hold lines from earlier switches, so a
 * test compares the counts before and after its own. The last test covers calls that must be
 * refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ce/registry_broker.h"
#include "kernel/device/device_root.h"
#include "nled.h"
#include "windows.h"

namespace hardware_test {
namespace {

// Reads the log from its start on each call; a log that does not exist yet counts as 0.
std::size_t LogCount(const std::string& text) {
  std::ifstream log(ce::DeviceRunDir() / "device.log");
  std::size_t count = 0;
  for (std::string line; std::getline(log, line);)
    if (line.find(text) != std::string::npos) ++count;
  return count;
}

// As the system finds it: the highest-numbered LED whose cycle adjust is -1.
int FindVibrator() {
  NLED_COUNT_INFO count{};
  if (!NLedGetDeviceInfo(NLED_COUNT_INFO_ID, &count)) return -1;
  // The index is signed so that the loop can end below 0. With two LEDs it tries 1, then 0.
  for (int led = static_cast<int>(count.cLeds) - 1; led >= 0; --led) {
    NLED_SUPPORTS_INFO supports{};
    supports.LedNum = static_cast<UINT>(led);
    if (NLedGetDeviceInfo(NLED_SUPPORTS_INFO_ID, &supports) && supports.lCycleAdjust == -1) return led;
  }
  return -1;
}

DWORD VibratorState() {
  // Neither off nor on, so a read that leaves it untouched fails the comparison.
  DWORD state = 0xFF;
  EXPECT_EQ(RegistryGetDWORD(HKEY_LOCAL_MACHINE, u"System\\State\\Hardware", u"Vibrator", &state), S_OK);
  return state;
}

TEST(Vibrator, FoundByItsCycleAdjustAndLogsOnAndOff) {
  const int vibrator = FindVibrator();
  ASSERT_GE(vibrator, 0);
  const std::size_t on_before = LogCount("nled: vibrator on");
  const std::size_t off_before = LogCount("nled: vibrator off");

  NLED_SETTINGS_INFO settings{static_cast<UINT>(vibrator), NLED_ON, 0, 0, 0, 0, 0};
  ASSERT_TRUE(NLedSetDevice(NLED_SETTINGS_INFO_ID, &settings));
  EXPECT_EQ(VibratorState(), 1u);
  EXPECT_EQ(LogCount("nled: vibrator on"), on_before + 1);
  // The setting starts at -1, so NLED_ON can only come from the call.
  NLED_SETTINGS_INFO read{static_cast<UINT>(vibrator), -1, 0, 0, 0, 0, 0};
  ASSERT_TRUE(NLedGetDeviceInfo(NLED_SETTINGS_INFO_ID, &read));
  EXPECT_EQ(read.OffOnBlink, NLED_ON);

  settings.OffOnBlink = NLED_OFF;
  ASSERT_TRUE(NLedSetDevice(NLED_SETTINGS_INFO_ID, &settings));
  EXPECT_EQ(VibratorState(), 0u);
  EXPECT_EQ(LogCount("nled: vibrator off"), off_before + 1);
}

TEST(Vibrator, NotificationLedIsNotTheVibrator) {
  NLED_SUPPORTS_INFO supports{};
  supports.LedNum = 0;
  ASSERT_TRUE(NLedGetDeviceInfo(NLED_SUPPORTS_INFO_ID, &supports));
  // A -1 here would let the search above take the notification light for a vibrator.
  EXPECT_NE(supports.lCycleAdjust, -1);
}

TEST(Vibrator, UnknownLedOrRecordFails) {
  NLED_SUPPORTS_INFO supports{};
  // The table ends at LED 1.
  supports.LedNum = 7;
  EXPECT_FALSE(NLedGetDeviceInfo(NLED_SUPPORTS_INFO_ID, &supports));
  EXPECT_FALSE(NLedGetDeviceInfo(9, &supports));
  EXPECT_FALSE(NLedGetDeviceInfo(NLED_COUNT_INFO_ID, nullptr));
  // LED 1 exists, so it is the setting 5, above NLED_BLINK, that is refused.
  NLED_SETTINGS_INFO settings{1, 5, 0, 0, 0, 0, 0};
  EXPECT_FALSE(NLedSetDevice(NLED_SETTINGS_INFO_ID, &settings));
  // Now the setting is valid and the LED number alone is wrong.
  settings = {7, NLED_ON, 0, 0, 0, 0, 0};
  EXPECT_FALSE(NLedSetDevice(NLED_SETTINGS_INFO_ID, &settings));
  // Setting takes NLED_SETTINGS_INFO_ID alone and checks the id before it reads the record.
  EXPECT_FALSE(NLedSetDevice(NLED_COUNT_INFO_ID, &settings));
}

}  // namespace
}  // namespace hardware_test
