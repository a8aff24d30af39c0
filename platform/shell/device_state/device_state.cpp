#include "shell/device_state/device_state.h"

#include <array>
#include <optional>

#include "ce/power_manager.h"
#include "ce/registry.h"
#include "ce/time.h"
#include "ce/window.h"
#include "hardware/power_devices.h"
#include "hardware/power_notifications.h"
#include "kernel/registry/registry_seed.h"
#include "pim/events/pim_state.h"
#include "shell/device_state/battery_setting.h"
#include "shell/device_state/machine_key.h"
#include "shell/newmenu/new_menu_extensions.h"

namespace ce::shell {
namespace {

struct DwordValue {
  const char16_t* name;
  DWORD value;
};

// Milliseconds until the device's clock turns to the next minute (at least one).
UINT MillisecondsToNextMinute() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const UINT into_minute = now.wSecond * 1000u + now.wMilliseconds;
  return into_minute >= 60000u ? 1u : 60000u - into_minute;
}

}  // namespace

bool SeedNewDevice() {
  const bool registry = SeedRegistryIfNew();
  const bool power = SeedPowerDevices();
  const bool new_menu = SeedNewMenuExtensions();
  return registry && power && new_menu;
}

bool WriteDateTimeState() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  FILETIME stamp{};
  if (!SystemTimeToFileTime(&now, &stamp)) return false;
  return MachineKey(kDateTimeKey).Set(kDateTimeValue, REG_BINARY, &stamp, sizeof(stamp));
}

bool WritePowerState(const PowerState& state) {
  const std::array values = {
      DwordValue{u"ACLineStatus", state.ac_line},
      DwordValue{u"BatteryFlag", state.battery_flag},
      DwordValue{u"BatteryLifePercent", state.battery_percent},
      DwordValue{u"BatteryVoltage", state.voltage_mv},
      DwordValue{u"BatteryCurrent", static_cast<DWORD>(state.current_ma)},
      DwordValue{u"BatteryTemperature", state.temperature},
  };
  const MachineKey key(kBatteryKey);
  bool written = true;
  for (const auto& value : values) written = key.SetDword(value.name, value.value) && written;
  return written;
}

void UpdateDeviceState(const std::filesystem::path& power_folder) {
  // Only the thread that runs the timer comes here.
  static std::optional<PowerState> last_power;
  WriteDateTimeState();
  // The broker's PIM values follow the clock: an appointment begins or ends, a day turns.
  pim::UpdatePimState();
  // A battery a person set stays as set until it is told to follow the host again.
  if (IsMainBatteryPinned()) return;
  const PowerState power = ReadHostPowerState(power_folder);
  if (last_power == power) return;
  WritePowerState(power);
  if (last_power) BroadcastPowerEvent(PBT_POWERSTATUSCHANGE, 0, u"");
  last_power = power;
}

namespace {

std::filesystem::path& TimerPowerFolder() {
  static std::filesystem::path folder;
  return folder;
}

void CALLBACK OnMinuteTurn(HWND, UINT, UINT_PTR id, DWORD) {
  UpdateDeviceState(TimerPowerFolder());
  SetTimer(nullptr, id, MillisecondsToNextMinute(), OnMinuteTurn);
}

}  // namespace

bool StartDeviceStateTimer(std::filesystem::path power_folder) {
  TimerPowerFolder() = std::move(power_folder);
  UpdateDeviceState(TimerPowerFolder());
  return SetTimer(nullptr, 0, MillisecondsToNextMinute(), OnMinuteTurn) != 0;
}

}  // namespace ce::shell
