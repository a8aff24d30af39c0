/*
 * Checks GlobalMemoryStatus against different values of "memory.size". The tests do not restore
 * the setting, so each one sets the value it needs before the call.
 */
#include <gtest/gtest.h>

#include "kernel/device/device_settings.h"
#include "windows.h"

namespace {

TEST(MemoryStatusTest, TotalIsDeviceSettingAndLoadMatchesAvailable) {
  ASSERT_TRUE(ce::SetDeviceSetting("memory.size", "268435456"));
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  EXPECT_EQ(status.dwLength, sizeof(MEMORYSTATUS));
  EXPECT_EQ(status.dwTotalPhys, 268435456u);
  // This process's own memory is in use; the rest is available.
  EXPECT_GT(status.dwAvailPhys, 0u);
  EXPECT_LT(status.dwAvailPhys, status.dwTotalPhys);
  const DWORD used = status.dwTotalPhys - status.dwAvailPhys;
  // Widened to 64 bits because used * 100 passes the 32-bit limit from about 43 MB on.
  EXPECT_EQ(status.dwMemoryLoad, static_cast<DWORD>(std::uint64_t{used} * 100 / status.dwTotalPhys));
}

// The resident memory of a running process exceeds 4096 bytes, so use is capped at the total:
// nothing is available and the load is 100.
TEST(MemoryStatusTest, UsageBeyondDeviceSizeReadsAsFull) {
  ASSERT_TRUE(ce::SetDeviceSetting("memory.size", "4096"));
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  EXPECT_EQ(status.dwTotalPhys, 4096u);
  EXPECT_EQ(status.dwAvailPhys, 0u);
  EXPECT_EQ(status.dwMemoryLoad, 100u);
}

// Text that is not a number gives the default of 128 MiB.
TEST(MemoryStatusTest, UnreadableSettingFallsBackToDefaultSize) {
  ASSERT_TRUE(ce::SetDeviceSetting("memory.size", "lots"));
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  EXPECT_EQ(status.dwTotalPhys, 128u * 1024 * 1024);
}

}  // namespace
