/*
 * Runs time set through the real parser and command, then reads the device's clock back through
 * the Windows time calls, the tick functions and the registry. The tests change one clock that
 * they all share, so the fixture puts it back after each of them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "exit_codes.h"
#include "kernel/time/device_clock.h"
#include "windows.h"

namespace cectl {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;

int Cectl(const std::vector<std::string>& argv) {
  std::ostringstream out;
  std::ostringstream err;
  Console console{out, err};
  return Run(ParseCommandLine(argv), console);
}

class TimeCommandTest : public ::testing::Test {
 protected:
  // Setting the device to the host's own time takes the offset back to about zero. It runs after a
  // failed ASSERT as well.
  void TearDown() override { ce::SetDeviceUtcTicks(ce::HostUtcTicks()); }
};

TEST_F(TimeCommandTest, SetsTheDeviceClockToAnIsoTime) {
  ASSERT_EQ(Cectl({"time", "set", "2030-06-01T12:00:00Z"}), kExitOk);
  SYSTEMTIME now{};
  GetSystemTime(&now);
  EXPECT_EQ(now.wYear, 2030);
  EXPECT_EQ(now.wMonth, 6);
  EXPECT_EQ(now.wDay, 1);
  EXPECT_EQ(now.wHour, 12);
  // The clock runs on after it is set, so the minute may already have turned to 1.
  EXPECT_LE(now.wMinute, 1);
}

TEST_F(TimeCommandTest, OffsetMovesTheClockFromTheHosts) {
  ASSERT_EQ(Cectl({"time", "set", "offset", "-3600"}), kExitOk);
  // At -3600 the host is ahead by about 36'000'000'000 ticks; a second either way allows for the
  // two separate readings.
  const std::int64_t behind = ce::HostUtcTicks() - ce::DeviceUtcTicks();
  EXPECT_GE(behind, 3599 * kTicksPerSecond);
  EXPECT_LE(behind, 3601 * kTicksPerSecond);
}

TEST_F(TimeCommandTest, SettingTheClockRewritesTheTimeValue) {
  ASSERT_EQ(Cectl({"time", "set", "2031-01-02T03:04:00Z"}), kExitOk);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"System\\State\\DateTime", 0, KEY_READ, &key), ERROR_SUCCESS);
  FILETIME stamp{};
  DWORD type = 0, size = sizeof(stamp);
  EXPECT_EQ(RegQueryValueEx(key, u"Time", nullptr, &type, reinterpret_cast<LPBYTE>(&stamp), &size), ERROR_SUCCESS);
  RegCloseKey(key);
  SYSTEMTIME written{};
  ASSERT_TRUE(FileTimeToSystemTime(&stamp, &written));
  // The command was given UTC, but the stored value is compared with local time.
  SYSTEMTIME local{};
  GetLocalTime(&local);
  EXPECT_EQ(written.wYear, local.wYear);
  EXPECT_EQ(written.wDay, local.wDay);
  EXPECT_EQ(written.wHour, local.wHour);
}

TEST_F(TimeCommandTest, RefusesWhatIsNoTime) {
  EXPECT_EQ(Cectl({"time", "set", "tomorrow"}), kExitUsage);
  EXPECT_EQ(Cectl({"time", "set", "offset", "soon"}), kExitUsage);
  EXPECT_EQ(Cectl({"time", "set", "later", "60"}), kExitUsage);
  // This is a valid number, but its 3,000 years and more exceed the limit of 3'162'240'000
  // seconds.
  EXPECT_EQ(Cectl({"time", "set", "offset", "99999999999"}), kExitUsage);
}

}  // namespace
}  // namespace cectl
