/*
 * Checks when the memory figures change: they are zero before any snapshot, new by the time a
 * memory listener runs, and taken when the monitors start. SetAvailable alters only the device
 * settings, so a test must then cause a snapshot before reading the getters. The fixture installs
 * the snapshot taker and stops the monitors before removing it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include <windows.h>

#include "engine/events/system_event_hub.h"
#include "engine/events/tests/hub_test_support.h"
#include "info/figures/memory_snapshot.h"
#include "kernel/device/device_settings.h"

namespace {

using hub_test::Counting;

constexpr DWORD kDeviceSize = 128u << 20;

void SetAvailable(DWORD bytes) {
  ASSERT_TRUE(ce::SetDeviceSetting("memory.size", std::to_string(kDeviceSize)));
  ASSERT_TRUE(ce::SetDeviceSetting("memory.available", std::to_string(bytes)));
}

class MemorySnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override { SetMemorySnapshotTaker(TakeMemorySnapshot); }
  void TearDown() override {
    StopSystemMonitors();
    SetMemorySnapshotTaker(nullptr);
  }
};

TEST(MemorySnapshotBeforeAnyTest, BothFiguresAreZeroUntilTheFirstSnapshot) {
  // In a process of its own, where no snapshot has been taken yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The threadsafe style runs the test binary anew for the child, so it inherits no figures from
  // earlier tests. The child exits with 0 only if both figures were zero before the snapshot and
  // right after it.
  EXPECT_EXIT(
      {
        SetAvailable(64u << 20);
        const bool zero = GetTotalPhysMemory() == 0 && GetAvailPhysMemory() == 0;
        TakeMemorySnapshot();
        const bool taken = GetTotalPhysMemory() == kDeviceSize && GetAvailPhysMemory() == (64u << 20);
        std::exit(zero && taken ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(MemorySnapshotTest, AMemoryListenerReadsTheNewSnapshotAndTheTimeFollows) {
  std::vector<int> order;
  std::vector<DWORD> seen;
  std::atomic<int> memoryCalls{0}, timeCalls{0};
  SubscribeSystemEvent(kEventMemoryStatus, Counting(memoryCalls, [&] {
                         order.push_back(kEventMemoryStatus);
                         seen.push_back(GetAvailPhysMemory());
                       }));
  SubscribeSystemEvent(kEventTime, Counting(timeCalls, [&] { order.push_back(kEventTime); }));
  for (const DWORD available : {DWORD{40u << 20}, DWORD{12u << 20}}) {
    SetAvailable(available);
    RefreshMemoryStatus();
    EXPECT_EQ(GetTotalPhysMemory(), kDeviceSize);
  }
  // The listener itself read these values, which proves that each snapshot was taken before its
  // listeners were called.
  EXPECT_EQ(seen, (std::vector<DWORD>{40u << 20, 12u << 20}));
  EXPECT_EQ(order, (std::vector<int>{kEventMemoryStatus, kEventTime, kEventMemoryStatus, kEventTime}));
}

TEST_F(MemorySnapshotTest, StartingTheMonitorsTakesASnapshot) {
  // The other tests here use 64, 40 and 12 MB, so 77 cannot be a leftover figure.
  SetAvailable(77u << 20);
  StartSystemMonitors();
  EXPECT_EQ(GetAvailPhysMemory(), 77u << 20);
  EXPECT_EQ(GetTotalPhysMemory(), kDeviceSize);
}

}  // namespace
