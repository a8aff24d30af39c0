// cectl battery and battery backup, read back as a device program reads the power status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ce/power.h"
#include "exit_codes.h"
#include "in_process.h"
#include "power_queue.h"
#include "shell/device_state/device_state.h"
#include "shell/device_state/host_power.h"
#include "testing/host_power_supplies.h"
#include "windows.h"

namespace cectl {
namespace {

using in_process::Cectl;
using in_process::PowerQueue;

// A listener hears of a change within this.
constexpr DWORD kHeardWithinMs = 1000;

// A failed call is recorded with EXPECT, not ASSERT, because a fatal assertion cannot leave a
// function that returns a value. The caller then gets the zeroed structure and goes on comparing.
SYSTEM_POWER_STATUS_EX2 PowerStatus() {
  SYSTEM_POWER_STATUS_EX2 status{};
  EXPECT_EQ(GetSystemPowerStatusEx2(&status, sizeof status, TRUE), sizeof status);
  return status;
}

// One command line and the power status expected after it. For a backup line, flag and percent
// describe the backup battery instead of the main one.
struct BatteryCase {
  std::vector<std::string> line;
  BYTE ac_line;  // of the main battery's lines; a backup line leaves the AC line as it was
  BYTE flag;
  BYTE percent;
};

class BatteryCommandTest : public ::testing::TestWithParam<BatteryCase> {};

TEST_P(BatteryCommandTest, WritesTheStateTheProgramsReadAndAnnouncesIt) {
  const BatteryCase& c = GetParam();
  // Chooses which battery's fields the case's flag and percent are compared with. Indexing the
  // second word is valid because each case in the list has at least two.
  const bool backup = c.line[1] == "backup";
  // A known other battery, so that the line is seen to leave it alone.
  ASSERT_EQ(Cectl({"battery", "backup", "64"}).code, kExitOk);
  // Gives the main battery 50 percent on battery power. The "charging" case expects that 50 back,
  // and "backup charging" likewise expects the 64 set just before.
  ASSERT_EQ(Cectl({"battery", "50"}).code, kExitOk);
  // The queue opens after both set-up commands, so that the first message read belongs to the line
  // under test and not to the preparation.
  PowerQueue queue(u"BatteryCommandTest", PBT_POWERSTATUSCHANGE);
  ASSERT_TRUE(queue.listening());

  const auto result = Cectl(c.line);
  ASSERT_EQ(result.code, kExitOk) << result.err;
  // The whole text of the message is compared, trailing space included, so a change in how the
  // queue prints a message fails here too.
  EXPECT_EQ(queue.Next(kHeardWithinMs), "4 00000000 ");

  const SYSTEM_POWER_STATUS_EX2 status = PowerStatus();
  // Each branch checks the battery that was written and then the one that must be untouched: 50
  // percent and offline for a backup line, 64 for a main one.
  if (backup) {
    EXPECT_EQ(status.BackupBatteryFlag, c.flag);
    EXPECT_EQ(status.BackupBatteryLifePercent, c.percent);
    EXPECT_EQ(status.BatteryLifePercent, 50);
    EXPECT_EQ(status.ACLineStatus, AC_LINE_OFFLINE);
  } else {
    EXPECT_EQ(status.ACLineStatus, c.ac_line);
    EXPECT_EQ(status.BatteryFlag, c.flag);
    EXPECT_EQ(status.BatteryLifePercent, c.percent);
    EXPECT_EQ(status.BackupBatteryLifePercent, 64);
  }
}

// Expected for both "none" and "unknown", so those cases are told apart by their flag, and on the
// main battery by the AC line as well.
constexpr BYTE kUnknownPercent = BATTERY_PERCENTAGE_UNKNOWN;

// The plain numbers sample the flag's bands: 37 is high, 20 is low, 5 and 0 are critical. The 0 in
// the backup lines' AC column is a filler that the test does not compare.
INSTANTIATE_TEST_SUITE_P(
    Lines, BatteryCommandTest,
    ::testing::Values(
        BatteryCase{{"battery", "37"}, AC_LINE_OFFLINE, BATTERY_FLAG_HIGH, 37},
        BatteryCase{{"battery", "20"}, AC_LINE_OFFLINE, BATTERY_FLAG_LOW, 20},
        BatteryCase{{"battery", "5"}, AC_LINE_OFFLINE, BATTERY_FLAG_CRITICAL, 5},
        BatteryCase{{"battery", "0"}, AC_LINE_OFFLINE, BATTERY_FLAG_CRITICAL, 0},
        BatteryCase{{"battery", "charging", "80"}, AC_LINE_ONLINE, BATTERY_FLAG_HIGH | BATTERY_FLAG_CHARGING, 80},
        // Put on its charger, the battery keeps the charge it had.
        BatteryCase{{"battery", "charging"}, AC_LINE_ONLINE, BATTERY_FLAG_HIGH | BATTERY_FLAG_CHARGING, 50},
        BatteryCase{{"battery", "none"}, AC_LINE_ONLINE, BATTERY_FLAG_NO_BATTERY, kUnknownPercent},
        BatteryCase{{"battery", "unknown"}, AC_LINE_UNKNOWN, BATTERY_FLAG_UNKNOWN, kUnknownPercent},
        BatteryCase{{"battery", "backup", "30"}, 0, BATTERY_FLAG_LOW, 30},
        BatteryCase{{"battery", "backup", "charging"}, 0, BATTERY_FLAG_HIGH | BATTERY_FLAG_CHARGING, 64},
        BatteryCase{{"battery", "backup", "none"}, 0, BATTERY_FLAG_NO_BATTERY, kUnknownPercent},
        BatteryCase{{"battery", "backup", "unknown"}, 0, BATTERY_FLAG_UNKNOWN, kUnknownPercent},
        // The backup battery has nothing on the host to follow: it is full again, as a new device's.
        BatteryCase{{"battery", "backup", "host"}, 0, BATTERY_FLAG_HIGH, 100}));

// UpdateDeviceState plays the server's turn with a made host battery. The first check needs a
// battery that still follows the host, since a set one would not show the 90.
TEST(BatteryCommand, ASetBatteryOutlastsTheDeviceServersTurnsUntilItFollowsTheHost) {
  using ce::testing::MakeHostBattery;
  ce::shell::UpdateDeviceState(MakeHostBattery("first", 90));
  ASSERT_EQ(PowerStatus().BatteryLifePercent, 90);

  ASSERT_EQ(Cectl({"battery", "37"}).code, kExitOk);
  ce::shell::UpdateDeviceState(MakeHostBattery("changed", 55));
  EXPECT_EQ(PowerStatus().BatteryLifePercent, 37) << "the host's change did not overwrite the set battery";

  ASSERT_EQ(Cectl({"battery", "host"}).code, kExitOk);
  // The command was given no made battery, so what it should show is read from the host here, not
  // taken from the 55 of the last update.
  const ce::shell::PowerState host = ce::shell::ReadHostPowerState();
  SYSTEM_POWER_STATUS_EX2 status = PowerStatus();
  EXPECT_EQ(status.BatteryLifePercent, host.battery_percent);
  EXPECT_EQ(status.BatteryFlag, host.battery_flag);
  EXPECT_EQ(status.ACLineStatus, host.ac_line);

  // The same call that was ignored at 55 now takes effect, which shows that "host" ended the
  // override for later turns and did more than copy the state once.
  ce::shell::UpdateDeviceState(MakeHostBattery("later", 12));
  status = PowerStatus();
  EXPECT_EQ(status.BatteryLifePercent, 12);
  EXPECT_EQ(status.BatteryFlag, BATTERY_FLAG_LOW);
}

// The 42 set first is a value that none of the refused lines contains, so a line that took effect
// in part, such as "50 50", would show in the last check.
TEST(BatteryCommand, WrongArgumentsExitWithTheUsageAndChangeNothing) {
  ASSERT_EQ(Cectl({"battery", "42"}).code, kExitOk);
  // Only the first element names its type. The loop deduces the list's type from it, and the bare
  // braces after it convert to the same vector.
  for (const std::vector<std::string>& line :
       {std::vector<std::string>{"battery", "101"}, {"battery", "-1"}, {"battery", "full"}, {"battery", "charging", "x"},
        {"battery", "50", "50"}, {"battery"}, {"battery", "backup"}, {"battery", "backup", "200"},
        {"battery", "host", "1"}}) {
    const auto result = Cectl(line);
    EXPECT_EQ(result.code, kExitUsage) << line.back();
    EXPECT_NE(result.err.find("cectl battery"), std::string::npos) << result.err;
  }
  EXPECT_EQ(PowerStatus().BatteryLifePercent, 42);
}

}  // namespace
}  // namespace cectl
