// cectl memory, read back through GlobalMemoryStatus.
#include <gtest/gtest.h>

#include <string>

#include "exit_codes.h"
#include "in_process.h"
#include "kernel/device/device_settings.h"
#include "windows.h"

namespace cectl {
namespace {

using in_process::Cectl;

// 256 MiB, or 268435456 bytes.
constexpr DWORD kSize = 256u << 20;

MEMORYSTATUS MemoryStatus() {
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  return status;
}

// The argument as typed, the available bytes it should give, and the load in whole percent.
struct MemoryCase {
  const char* available;
  DWORD expected;
  DWORD load;
};

class MemoryCommandTest : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(MemoryCommandTest, FixesTheAvailableMemoryAndTheLoadFollows) {
  // The total is fixed first, because both the upper limit and the load are reckoned from it.
  ASSERT_TRUE(ce::SetDeviceSetting("memory.size", std::to_string(kSize)));
  ASSERT_EQ(Cectl({"memory", GetParam().available}).code, kExitOk);
  const MEMORYSTATUS status = MemoryStatus();
  EXPECT_EQ(status.dwTotalPhys, kSize);
  EXPECT_EQ(status.dwAvailPhys, GetParam().expected);
  // The used share, rounded down: with 100 of 256 MiB available, 156 / 256 is 60.9, reported as
  // 60.
  EXPECT_EQ(status.dwMemoryLoad, GetParam().load);
}

// Plain bytes, k, M and G, each a step of 1024: 262144k is exactly the whole 256 MiB.
INSTANTIATE_TEST_SUITE_P(Figures, MemoryCommandTest,
                         ::testing::Values(MemoryCase{"104857600", 100u << 20, 60}, MemoryCase{"100M", 100u << 20, 60},
                                           MemoryCase{"262144k", kSize, 0}, MemoryCase{"0", 0, 100},
                                           // Never more than the device has.
                                           MemoryCase{"1G", kSize, 0}));

TEST(MemoryCommand, AutoFollowsWhatTheProgramsHoldAgain) {
  ASSERT_TRUE(ce::SetDeviceSetting("memory.size", std::to_string(kSize)));
  // Starts with everything available, so a drop after "auto" can only come from real use.
  ASSERT_EQ(Cectl({"memory", "256M"}).code, kExitOk);
  ASSERT_EQ(MemoryStatus().dwAvailPhys, kSize);
  ASSERT_EQ(Cectl({"memory", "auto"}).code, kExitOk);
  // This program's own memory is in use again.
  const MEMORYSTATUS status = MemoryStatus();
  // Only bounds are checked, since the amount in use varies.
  EXPECT_LT(status.dwAvailPhys, kSize);
  EXPECT_GT(status.dwAvailPhys, 0u);
}

TEST(MemoryCommand, WrongArgumentsExitWithTheUsageAndChangeNothing) {
  ASSERT_TRUE(ce::SetDeviceSetting("memory.size", std::to_string(kSize)));
  // A known figure that a wrongly accepted argument would replace.
  ASSERT_EQ(Cectl({"memory", "64M"}).code, kExitOk);
  // A word, a negative, an unknown suffix, a suffix without digits, and a size beyond 64 bits.
  for (const char* wrong : {"lots", "-5", "12Q", "M", "99999999999G"}) {
    const auto result = Cectl({"memory", wrong});
    EXPECT_EQ(result.code, kExitUsage) << wrong;
    EXPECT_NE(result.err.find("cectl memory AVAILABLE | auto"), std::string::npos) << result.err;
  }
  EXPECT_EQ(MemoryStatus().dwAvailPhys, 64u << 20);
}

}  // namespace
}  // namespace cectl
