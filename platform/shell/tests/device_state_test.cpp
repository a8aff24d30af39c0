/*
 * Checks how the device's power and time state is gathered and published. The parameterised cases
 * build a fake tree of host supplies and compare the PowerState read from it; the other tests
 * write state and read it back through the system power call, the registry or the power device
 * functions. They share the device's registry, so a test that needs a value absent or changed
 * arranges that itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "ce/power.h"
#include "hardware/power_devices.h"
#include "shell/device_state/device_state.h"
#include "shell/device_state/host_power.h"
#include "shell/shell_colours.h"
#include "testing/host_power_supplies.h"
#include "windows.h"

namespace ce::shell {
namespace {

namespace fs = std::filesystem;
using ce::testing::MakeHostPowerSupplies;
using ce::testing::SupplyTree;

struct HostPowerCase {
  const char* name;
  SupplyTree tree;
  PowerState expected;
};

class HostPowerTest : public ::testing::TestWithParam<HostPowerCase> {};

TEST_P(HostPowerTest, ReadsTheHostsSupplies) {
  const auto& param = GetParam();
  EXPECT_EQ(ReadHostPowerState(MakeHostPowerSupplies(param.name, param.tree)), param.expected);
}

// The supply files hold micro-units for voltage and current and PowerState holds milli-units:
// 11400000 becomes 11400 and 1500000 becomes 1500, while the temperature, 312, passes through
// unchanged. A battery that lacks these files gets 4100, 0 and 250. The cases place 42 percent at
// high, 20 at low and 3 at critical. In the malformed case 912 percent is out of range, "lots" is
// no number and 500 nines overflow, so each leaves its default standing.
const HostPowerCase kHostPowerCases[] = {
    {"NoSupplies", {}, PowerState{}},
    {"OnlyACharger", {{"AC", {{"type", "Mains\n"}, {"online", "0\n"}}}}, PowerState{}},
    {"Discharging",
     {{"AC", {{"type", "Mains\n"}, {"online", "0\n"}}},
      {"BAT0",
       {{"type", "Battery\n"},
        {"capacity", "42\n"},
        {"status", "Discharging\n"},
        {"voltage_now", "11400000\n"},
        {"current_now", "1500000\n"},
        {"temp", "312\n"}}}},
     PowerState{AC_LINE_OFFLINE, BATTERY_FLAG_HIGH, 42, 11400, 1500, 312}},
    {"ChargingLow",
     {{"ADP1", {{"type", "USB\n"}, {"online", "1\n"}}},
      {"BAT1", {{"type", "Battery\n"}, {"capacity", "20\n"}, {"status", "Charging\n"}}}},
     PowerState{AC_LINE_ONLINE, BATTERY_FLAG_LOW | BATTERY_FLAG_CHARGING, 20, 4100, 0, 250}},
    {"CriticalWithoutCharger",
     {{"BAT0", {{"type", "Battery\n"}, {"capacity", "3\n"}, {"status", "Discharging\n"}}}},
     PowerState{AC_LINE_OFFLINE, BATTERY_FLAG_CRITICAL, 3, 4100, 0, 250}},
    {"MalformedValuesKeepTheirDefaults",
     {{"BAT0",
       {{"type", "Battery\n"},
        {"capacity", "912\n"},
        {"voltage_now", "lots\n"},
        {"temp", std::string(500, '9')}}}},
     PowerState{AC_LINE_OFFLINE, BATTERY_FLAG_HIGH, 100, 4100, 0, 250}},
};

INSTANTIATE_TEST_SUITE_P(Supplies, HostPowerTest, ::testing::ValuesIn(kHostPowerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceState, PowerStateIsWhatGetSystemPowerStatusEx2Reads) {
  // Every field differs from its default, and the negative current shows that the sign survives
  // the trip.
  ASSERT_TRUE(WritePowerState(PowerState{AC_LINE_OFFLINE, BATTERY_FLAG_LOW, 17, 3700, -250, 301}));
  SYSTEM_POWER_STATUS_EX2 status{};
  ASSERT_EQ(GetSystemPowerStatusEx2(&status, sizeof(status), TRUE), sizeof(status));
  EXPECT_EQ(status.ACLineStatus, AC_LINE_OFFLINE);
  EXPECT_EQ(status.BatteryFlag, BATTERY_FLAG_LOW);
  EXPECT_EQ(status.BatteryLifePercent, 17);
  EXPECT_EQ(status.BatteryVoltage, 3700u);
  EXPECT_EQ(status.BatteryCurrent, -250);
  EXPECT_EQ(status.BatteryTemperature, 301u);
}

// Gives nothing unless the value exists, is binary and is exactly one FILETIME long, so a wrongly
// typed or short value counts as missing.
std::optional<FILETIME> ReadTimeValue() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kDateTimeKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  FILETIME stamp{};
  DWORD type = 0;
  // Goes in as the buffer's size and comes back as the value's, which is why it is compared again
  // after the query.
  DWORD size = sizeof(stamp);
  const LONG result = RegQueryValueEx(key, kDateTimeValue, nullptr, &type, reinterpret_cast<LPBYTE>(&stamp), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_BINARY || size != sizeof(stamp)) return std::nullopt;
  return stamp;
}

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
// High 1 and low 0 give 4294967296.
std::int64_t TicksOf(const FILETIME& time) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

TEST(DeviceState, TimeValueIsTheDevicesLocalTimeAsAFileTime) {
  ASSERT_TRUE(WriteDateTimeState());
  const auto stamp = ReadTimeValue();
  ASSERT_TRUE(stamp);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  FILETIME local{};
  ASSERT_TRUE(SystemTimeToFileTime(&now, &local));
  constexpr std::int64_t kTicksPerSecond = 10'000'000;
  // The state was written before the clock was read, so the stamp can't be later than local. The
  // lower bound leaves 5 seconds, 50,000,000 ticks of 100 ns, for a slow run.
  EXPECT_LE(TicksOf(*stamp), TicksOf(local));
  EXPECT_GT(TicksOf(*stamp), TicksOf(local) - 5 * kTicksPerSecond);
}

TEST(DeviceState, StartingTheTimerWritesTheStateAtOnce) {
  const fs::path supplies = MakeHostPowerSupplies(
      "Start", {{"BAT0", {{"type", "Battery\n"}, {"capacity", "64\n"}, {"status", "Discharging\n"}}}});
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kDateTimeKey, 0, 0, &key) == ERROR_SUCCESS) {
    // Removes a stamp left by an earlier test, which would otherwise satisfy the check after the
    // start.
    RegDeleteValue(key, kDateTimeValue);
    RegCloseKey(key);
  }
  ASSERT_TRUE(StartDeviceStateTimer(supplies));
  // No messages are pumped since the start, so the value must come from the start call itself and
  // not from a later timer tick.
  EXPECT_TRUE(ReadTimeValue());
  SYSTEM_POWER_STATUS_EX2 status{};
  ASSERT_NE(GetSystemPowerStatusEx2(&status, sizeof(status), TRUE), 0u);
  EXPECT_EQ(status.BatteryLifePercent, 64);
  EXPECT_EQ(status.ACLineStatus, AC_LINE_OFFLINE);
}

// Seeds twice with changes in between: the first call must supply the defaults, the second must
// leave the changed colour and Wi-Fi state alone.
TEST(DeviceState, SeedingANewDeviceGivesTheThemeAndWiFiAndKeepsLaterChanges) {
  ASSERT_TRUE(SeedNewDevice());
  EXPECT_EQ(TodayBackgroundColour(), RGB(255, 255, 255));
  const PowerDevice* wifi = FindPowerDevice(kWiFiPowerName);
  ASSERT_NE(wifi, nullptr);
  ASSERT_TRUE(SetPowerDeviceState(*wifi, 0));
  // Five entries are the shortest table that still reaches entry 4, the today colour.
  const std::array<DWORD, 5> table = {0, 0, 0, 0, RGB(1, 2, 3)};
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\Color", 0, 0, &key), ERROR_SUCCESS);
  RegSetValueEx(key, u"SHColor", 0, REG_BINARY, reinterpret_cast<const BYTE*>(table.data()), sizeof(table));
  RegCloseKey(key);
  ASSERT_TRUE(SeedNewDevice());
  EXPECT_EQ(TodayBackgroundColour(), RGB(1, 2, 3));
  EXPECT_EQ(GetPowerDeviceState(*wifi), 0);
}

}  // namespace
}  // namespace ce::shell
