/*
 * Checks the arithmetic between volumes, pen positions and slider levels with tables of cases,
 * without window, registry or sound device. One table goes from a stored volume to a level,
 * another from a pen height to a level, and the mode decides how many steps there are.
 */
#include "ZEPAudio/volume_levels.h"

#include <gtest/gtest.h>

namespace {

struct LevelCase {
  LevelInputs inputs;
  int expected;
};

// Leaving out the last argument means that no pen level is pending.
LevelInputs In(int mode, int soundMode, DWORD wave, DWORD ringer, std::optional<int> pending = std::nullopt) {
  return {mode, soundMode, wave, ringer, pending};
}

TEST(VolumeLevelsTest, CurrentLevelFollowsModeSoundModeAndPen) {
  // Levels round up. A tenth of 65535 is 6553.5, so 0x1999 (6553) gives 1 and 0x199A (6554) gives
  // 2. The ringer counts in fifths of the full 32 bits: 0x80000000 is two and a half and gives 3.
  // A sound mode other than 0 forces level 0, yet a pending pen level, 7 in the last case, wins
  // over that.
  const LevelCase cases[] = {
      {In(kModeSystem, 0, 0x00000000, 0), 0},
      {In(kModeSystem, 0, 0x00000001, 0), 1},
      {In(kModeSystem, 0, 0x19991999, 0), 1},
      {In(kModeSystem, 0, 0x199A199A, 0), 2},
      {In(kModeSystem, 0, 0x7FFF7FFF, 0), 5},
      {In(kModeSystem, 0, 0xE665E666, 0), 10},
      {In(kModeSystem, 0, 0xFFFFFFFF, 0), 10},
      {In(kModeRinger, 0, 0xFFFFFFFF, 0x66666666), 2},
      {In(kModeRinger, 0, 0, 0x80000000), 3},
      {In(kModeRinger, 0, 0, 0xFFFFFFFF), 5},
      {In(kModeCall, 0, 0xFFFFFFFF, 0xCCCCCCCC), 4},
      {In(kModeSystem, 1, 0xFFFFFFFF, 0), 0},
      {In(kModeRinger, 2, 0, 0xFFFFFFFF), 0},
      {In(kModeSystem, 1, 0xFFFFFFFF, 0, 7), 7},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CurrentLevel(c.inputs), c.expected) << "mode " << c.inputs.mode << " sound " << c.inputs.soundMode
                                                  << " wave " << std::hex << c.inputs.waveVolume << " ringer "
                                                  << c.inputs.ringerVolume;
}

TEST(VolumeLevelsTest, CallModeStepsLikeTheRingerAndUnknownRequestsShowSystem) {
  EXPECT_EQ(StepsOf(kModeSystem), 10);
  EXPECT_EQ(StepsOf(kModeRinger), 5);
  EXPECT_EQ(StepsOf(kModeCall), 5);
  EXPECT_EQ(ModeOfRequest(0), kModeSystem);
  EXPECT_EQ(ModeOfRequest(1), kModeRinger);
  EXPECT_EQ(ModeOfRequest(2), kModeCall);
  EXPECT_EQ(ModeOfRequest(3), kModeSystem);
  // As an unsigned WPARAM, -1 becomes the largest value.
  EXPECT_EQ(ModeOfRequest(static_cast<WPARAM>(-1)), kModeSystem);
}

struct PenCase {
  int y, top, bottom, steps;
  std::optional<int> expected;
};

TEST(VolumeLevelsTest, PenLevelIsStepsMinusTheTruncatedShareFromTheTop) {
  // At y 199 the share is 99 * 10 / 100, cut to 9, which leaves level 1. Level 0 is reached only
  // from the bottom edge down.
  const PenCase cases[] = {
      {100, 100, 200, 10, 10},   // the top row is the loudest
      {109, 100, 200, 10, 10},
      {110, 100, 200, 10, 9},
      {150, 100, 200, 10, 5},
      {199, 100, 200, 10, 1},
      {200, 100, 200, 10, 0},
      {90, 100, 200, 10, 10},    // above the slider: clamped
      {250, 100, 200, 10, 0},    // below it: clamped
      {100, 100, 160, 5, 5},
      {130, 100, 160, 5, 3},
      {159, 100, 160, 5, 1},
      {100, 100, 100, 10, std::nullopt},  // no height: no pen input
      {100, 120, 100, 10, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PenLevel(c.y, c.top, c.bottom, c.steps), c.expected) << "y " << c.y << " in " << c.top << ".." << c.bottom;
}

}  // namespace
