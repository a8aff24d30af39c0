/*
 * Holds pure decisions without state: the caller passes in the current device state and applies
 * the result.
 */
#include "engine/scripts/commands/device_command_rules.h"

#include <bthutil.h>

namespace {

inline constexpr int kPortrait = 0;
inline constexpr int kTurnedRight = 1;  // 90 degrees
inline constexpr int kTurnedLeft = 3;   // 270 degrees

}  // namespace

int RotationTarget(bool left, int orientation) {
  // Repeated turns alternate: left from 0 gives 3, and left or right from 3 gives 0.
  if (orientation != kPortrait) return kPortrait;
  return left ? kTurnedLeft : kTurnedRight;
}

DWORD ToggledBluetoothMode(DWORD current, DWORD onMode) { return current == BTH_POWER_OFF ? onMode : BTH_POWER_OFF; }

CEDEVICE_POWER_STATE ToggledAdapterState(CEDEVICE_POWER_STATE current, CEDEVICE_POWER_STATE suspendState) {
  return current == D0 ? suspendState : D0;
}

std::u16string DialledNumber(std::u16string_view argument) {
  if (argument.empty() || argument.front() != u'"') return std::u16string(argument);
  // A lone quote has size 1, and size - 2 below would wrap to a huge count.
  if (argument.size() < 2) return {};
  return std::u16string(argument.substr(1, argument.size() - 2));
}
