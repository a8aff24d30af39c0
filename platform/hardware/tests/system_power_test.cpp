/*
 * Checks that system power requests, made through SetSystemPowerState or the reboot control code,
 * are written to the device log and passed to an installed hook. The hook here records its
 * arguments in globals and answers with g_accept, so a test can also play a refusal. The fixture
 * resets these globals before each test and removes the hook afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "hardware/system_power.h"
#include "kernel/device/device_root.h"
#include "pkfuncs.h"
#include "pm.h"
#include "windows.h"

namespace hardware_test {
namespace {

// Opens the log anew on each call and looks for `text` within single lines. A missing log counts
// as no match.
bool LogHas(const std::string& text) {
  std::ifstream log(ce::DeviceRunDir() / "device.log");
  for (std::string line; std::getline(log, line);)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

std::u16string g_state;
std::uint32_t g_flags = 0;
bool g_accept = true;

bool RecordRequest(std::u16string_view state, std::uint32_t flags) {
  g_state = state;
  g_flags = flags;
  return g_accept;
}

class SystemPower : public ::testing::Test {
 protected:
  void SetUp() override {
    g_state.clear();
    g_flags = 0;
    g_accept = true;
  }
  // The hook outlives a test, so it must be removed or the test without a hook would still reach
  // RecordRequest.
  void TearDown() override { ce::SetSystemPowerHook(nullptr); }
};

TEST_F(SystemPower, RebootIsLoggedAndHandedToTheHook) {
  ce::SetSystemPowerHook(RecordRequest);
  ASSERT_TRUE(KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr));
  EXPECT_EQ(g_state, u"reset");
  EXPECT_EQ(g_flags, POWER_STATE_RESET);
  EXPECT_TRUE(LogHas("power: system state reset 0x00800000"));
}

TEST_F(SystemPower, WithoutHookRequestsAreOnlyLogged) {
  EXPECT_EQ(SetSystemPowerState(u"suspend", POWER_STATE_SUSPEND, 0), ERROR_SUCCESS);
  EXPECT_TRUE(LogHas("power: system state suspend 0x00200000"));
  EXPECT_EQ(SetSystemPowerState(nullptr, 0, 0), ERROR_INVALID_PARAMETER);
}

TEST_F(SystemPower, RefusedRequestFails) {
  ce::SetSystemPowerHook(RecordRequest);
  g_accept = false;
  // A null name is accepted when the flags give the state; null with zero flags is an invalid
  // parameter.
  EXPECT_NE(SetSystemPowerState(nullptr, POWER_STATE_OFF, 0), ERROR_SUCCESS);
  EXPECT_EQ(g_flags, POWER_STATE_OFF);
  EXPECT_FALSE(KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr));
}

TEST_F(SystemPower, OtherControlsAreNotSupported) {
  // Starts nonzero to show that the failing call clears the count.
  DWORD returned = 7;
  EXPECT_FALSE(KernelIoControl(0x01010000, nullptr, 0, nullptr, 0, &returned));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(returned, 0u);
}

}  // namespace
}  // namespace hardware_test
