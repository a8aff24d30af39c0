/*
 * Checks the two pure battery functions with tables of cases; each row is one run of the
 * parameterised test, and neither the cache nor the system's power status is touched.
 */
#include "engine/events/power_state.h"

#include <gtest/gtest.h>

namespace {

struct PercentCase {
  std::uint8_t flag;
  std::uint8_t life;
  int previous;
  int expected;
};

class DerivedPercent : public ::testing::TestWithParam<PercentCase> {};

TEST_P(DerivedPercent, FollowsTheLifePercentOrTheChargeFlags) {
  const PercentCase& c = GetParam();
  EXPECT_EQ(DeriveBatteryPercent(c.flag, c.life, c.previous), c.expected);
}

// A life of 0 is a real reading and gives 0, not the previous 5. High and low together give 100
// because high is tested first, and charging alone says nothing about the level, so 57 is kept.
INSTANTIATE_TEST_SUITE_P(Cases, DerivedPercent,
                         ::testing::Values(PercentCase{kBatteryHigh, 73, 5, 73}, PercentCase{0, 0, 5, 0},
                                           PercentCase{kBatteryHigh, 255, 5, 100},
                                           PercentCase{kBatteryLow, 255, 5, 40},
                                           PercentCase{kBatteryCritical, 255, 5, 10},
                                           PercentCase{kBatteryHigh | kBatteryLow, 255, 5, 100},
                                           PercentCase{kBatteryCharging, 255, 57, 57}));

struct LevelCase {
  std::uint8_t flag;
  int percent;
  int expected;
};

class LevelCode : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelCode, NamesUnknownMissingAndChargingBatteries) {
  EXPECT_EQ(BatteryLevelCode(GetParam().flag, GetParam().percent), GetParam().expected);
}

// 0x88 is no battery plus charging, and the missing battery wins with -2.
INSTANTIATE_TEST_SUITE_P(Cases, LevelCode,
                         ::testing::Values(LevelCase{kBatteryUnknown, 40, -3}, LevelCase{0x88, 40, -2},
                                           LevelCase{kBatteryCharging, 40, -1}, LevelCase{kBatteryLow, 40, 40},
                                           LevelCase{0, 0, 0}));

}  // namespace
