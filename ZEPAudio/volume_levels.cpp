/*
 * Converts between volume values, table levels and pen positions, holding no state, so results
 * depend on the arguments alone.
 */
#include "ZEPAudio/volume_levels.h"

#include <algorithm>

int ModeOfRequest(WPARAM request) {
  return request <= static_cast<WPARAM>(kModeCall) ? static_cast<int>(request) : kModeSystem;
}

std::span<const DWORD> LevelsOf(int mode) {
  if (mode == kModeSystem) return kSystemLevels;
  return kRingerLevels;
}

int StepsOf(int mode) { return static_cast<int>(LevelsOf(mode).size()) - 1; }

int LevelOfValue(std::span<const DWORD> levels, DWORD value) {
  // Rounds up between levels: 0x20000000 in the system table gives level 2.
  const auto at = std::find_if(levels.begin(), levels.end(), [value](DWORD level) { return level >= value; });
  return at == levels.end() ? static_cast<int>(levels.size()) - 1 : static_cast<int>(at - levels.begin());
}

int CurrentLevel(const LevelInputs& inputs) {
  if (inputs.pending) return *inputs.pending;
  if (inputs.soundMode != 0) return 0;
  const DWORD value = inputs.mode == kModeSystem ? inputs.waveVolume : inputs.ringerVolume;
  return LevelOfValue(LevelsOf(inputs.mode), value);
}

std::optional<int> PenLevel(int y, int top, int bottom, int steps) {
  if (bottom <= top) return std::nullopt;
  const double fraction = static_cast<double>(steps) * (y - top) / (bottom - top);
  // Counts down from the top: on a slider from 0 to 200 with 10 steps, y 119 gives 10 - 5 = 5, and
  // y -30 gives 11, which the clamp makes 10.
  const int level = steps - static_cast<int>(fraction);
  return std::clamp(level, 0, steps);
}
