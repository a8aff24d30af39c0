/*
 * Sets the battery state the device reports, or returns it to its default source. SetBattery turns
 * a choice into flag, percent and AC line values and stores them under the battery key; for the
 * main battery it also sets a pin, which FollowHostBattery clears before writing the host's state.
 * Both announce a power change only after every write has succeeded.
 */
#include "shell/device_state/battery_setting.h"

#include "ce/power.h"
#include "ce/power_manager.h"
#include "hardware/power_notifications.h"
#include "kernel/device/device_settings.h"
#include "shell/device_state/device_state.h"
#include "shell/device_state/machine_key.h"

namespace ce::shell {
namespace {

constexpr char kPinnedSetting[] = "battery.pinned";

struct BatteryValues {
  const char16_t* flag;
  const char16_t* percent;
};

constexpr BatteryValues kMainValues{u"BatteryFlag", u"BatteryLifePercent"};
constexpr BatteryValues kBackupValues{u"BackupBatteryFlag", u"BackupBatteryLifePercent"};

const BatteryValues& ValuesOf(Battery battery) { return battery == Battery::kMain ? kMainValues : kBackupValues; }

// The battery's charge now, for charging without a percent.
std::uint8_t CurrentPercent(Battery battery) {
  SYSTEM_POWER_STATUS_EX2 status{};
  // On failure the unknown percent is returned, which the charging case in StateFor handles.
  if (GetSystemPowerStatusEx2(&status, sizeof status, TRUE) == 0) return BATTERY_PERCENTAGE_UNKNOWN;
  return battery == Battery::kMain ? status.BatteryLifePercent : status.BackupBatteryLifePercent;
}

struct BatteryState {
  BYTE ac_line;
  BYTE flag;
  BYTE percent;
};

// Computes the AC line for either battery, though SetBattery stores it only for the main one.
BatteryState StateFor(Battery battery, const BatteryChoice& choice) {
  using State = BatteryChoice::State;
  switch (choice.state) {
    case State::kDischarging: {
      // Discharging without a percent counts as empty, unlike charging, which keeps the current
      // level.
      const std::uint8_t percent = choice.percent.value_or(0);
      return {AC_LINE_OFFLINE, BatteryFlagForPercent(percent, false), percent};
    }
    case State::kCharging: {
      const std::uint8_t percent = choice.percent ? *choice.percent : CurrentPercent(battery);
      // A level can be derived only from 0 to 100; the unknown percent gets the plain charging
      // flag.
      const BYTE flag =
          percent <= 100 ? BatteryFlagForPercent(percent, true) : static_cast<BYTE>(BATTERY_FLAG_CHARGING);
      return {AC_LINE_ONLINE, flag, percent};
    }
    case State::kNone:
      return {AC_LINE_ONLINE, BATTERY_FLAG_NO_BATTERY, BATTERY_PERCENTAGE_UNKNOWN};
    case State::kUnknown:
      break;
  }
  // Reached for kUnknown and for any state value outside the enum.
  return {AC_LINE_UNKNOWN, BATTERY_FLAG_UNKNOWN, BATTERY_PERCENTAGE_UNKNOWN};
}

// Listeners read the new state when they hear of it: only a state written whole is announced.
bool AnnounceIfWritten(bool written) {
  if (written) BroadcastPowerEvent(PBT_POWERSTATUSCHANGE, 0, u"");
  return written;
}

}  // namespace

bool SetBattery(Battery battery, const BatteryChoice& choice) {
  const BatteryState state = StateFor(battery, choice);
  // Pinned before the values are written, so that a turn of the device server in between does not
  // write the host's supply over them.
  if (battery == Battery::kMain && !SetDeviceSetting(kPinnedSetting, "1")) return false;
  const MachineKey key(kBatteryKey);
  const BatteryValues& values = ValuesOf(battery);
  bool written = key.SetDword(values.flag, state.flag);
  // The write stands before && so that it is still tried after an earlier one failed; the result
  // is true only if all succeeded.
  written = key.SetDword(values.percent, state.percent) && written;
  // The AC line belongs to the device as a whole, so a change to the backup battery leaves it
  // alone.
  if (battery == Battery::kMain) written = key.SetDword(u"ACLineStatus", state.ac_line) && written;
  return AnnounceIfWritten(written);
}

bool FollowHostBattery(Battery battery, const std::filesystem::path& power_folder) {
  bool written = true;
  if (battery == Battery::kMain) {
    // If the pin cannot be cleared, the stored values stay as they are and nothing is announced.
    if (!SetDeviceSetting(kPinnedSetting, "0")) return false;
    written = WritePowerState(ReadHostPowerState(power_folder));
  } else {
    const MachineKey key(kBatteryKey);
    // The backup battery has no pin; its stored values are removed, not replaced.
    written = key.Delete(kBackupValues.flag);
    written = key.Delete(kBackupValues.percent) && written;
  }
  return AnnounceIfWritten(written);
}

// A setting that was never written reads as 0, meaning not pinned.
bool IsMainBatteryPinned() { return GetDeviceSettingNumber(kPinnedSetting, 0) == 1; }

}  // namespace ce::shell
