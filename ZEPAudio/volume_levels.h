// The volume window's levels: the values written for each level of the system and ringer volume,
// the level a value stands at, and the level under the pen on the slider. Plain functions.
#pragma once

#include <windows.h>

#include <optional>
#include <span>

// The window's modes; "QZTVol_Display" names them by wParam.
inline constexpr int kModeSystem = 0;
inline constexpr int kModeRinger = 1;
inline constexpr int kModeCall = 2;

// Level 0 to 10 of the system volume (a wave-out volume, both channels).
inline constexpr DWORD kSystemLevels[] = {0x00000000, 0x19991999, 0x33333333, 0x4CCC4CCC, 0x66666666, 0x7FFF7FFF,
                                          0x99999999, 0xB332B332, 0xCCCCCCCC, 0xE665E665, 0xFFFFFFFF};
// Level 0 to 5 of the ringer volume.
inline constexpr DWORD kRingerLevels[] = {0x00000000, 0x33333333, 0x66666666, 0x99999999, 0xCCCCCCCC, 0xFFFFFFFF};

// The mode a "QZTVol_Display" wParam asks for: 0, 1 or 2; anything else shows the system volume.
int ModeOfRequest(WPARAM request);
// The levels of a mode: the system volume's in System mode, the ringer's in Ringer and Call mode.
std::span<const DWORD> LevelsOf(int mode);
// The top level of a mode: 10 in System mode, 5 otherwise.
int StepsOf(int mode);
// The first level whose value is at least `value` (unsigned).
int LevelOfValue(std::span<const DWORD> levels, DWORD value);

// What the level shown depends on, read at one moment.
struct LevelInputs {
  int mode = kModeSystem;
  int soundMode = 0;
  DWORD waveVolume = 0;
  DWORD ringerVolume = 0;
  std::optional<int> pending;  // while the pen is down
};
// The level shown: the pending one while the pen is down, 0 in vibrate or silent mode, else the
// level of the wave-out volume (System) or of the ringer volume.
int CurrentLevel(const LevelInputs& inputs);

// The level under the pen at `y` on a slider from `top` to `bottom` with `steps` steps, within
// 0..steps; nothing for a slider of no height.
std::optional<int> PenLevel(int y, int top, int bottom, int steps);
