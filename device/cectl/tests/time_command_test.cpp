#include <gtest/gtest.h>

#include <cstdlib>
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
  void TearDown() override { ce::SetDeviceUtcTicks(ce::HostUtcTicks()); }
};

TEST_F(TimeCommandTest, SetsTheDeviceClockToAnIsoTime) {
  ASSERT_EQ(Cectl({"time", "set", "2030-06-01T14:00:00+02:00"}), kExitOk);
  SYSTEMTIME noon{};
  noon.wYear = 2030;
  noon.wMonth = 6;
  noon.wDay = 1;
  noon.wHour = 12;
  FILETIME expected{};
  ASSERT_TRUE(SystemTimeToFileTime(&noon, &expected));
  const auto expected_ticks =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(expected.dwHighDateTime) << 32) | expected.dwLowDateTime);
  // The device keeps its offset in whole seconds.
  EXPECT_LE(std::abs(ce::DeviceUtcTicks() - expected_ticks), 2 * kTicksPerSecond);
}

TEST_F(TimeCommandTest, OffsetMovesTheClockFromTheHosts) {
  ASSERT_EQ(Cectl({"time", "set", "offset", "-3600"}), kExitOk);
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
  EXPECT_EQ(Cectl({"time", "set", "offset", "99999999999"}), kExitUsage);
}

}  // namespace
}  // namespace cectl
