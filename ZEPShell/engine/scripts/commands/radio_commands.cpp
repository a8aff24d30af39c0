#include <windows.h>

#include <bthutil.h>
#include <nled.h>
#include <pm.h>

#include <algorithm>
#include <vector>

#include "engine/scripts/commands/command_arguments.h"
#include "engine/scripts/commands/device_command_rules.h"
#include "engine/scripts/commands/script_handlers.h"
#include "foundation/handles/unique_handle.h"
#include "foundation/registry/registry.h"
#include "foundation/system/wait_cursor.h"

namespace {

inline constexpr std::int32_t kBluetoothId = 33;
inline constexpr const WCHAR* kPowerStateKey = u"System\\CurrentControlSet\\Control\\Power\\State";
inline constexpr const WCHAR* kPowerSuspendKey = u"System\\CurrentControlSet\\Control\\Power\\State\\Suspend";
inline constexpr int kNoVibrator = -1;

using BthGetModeCall = int (*)(DWORD*);
using BthSetModeCall = int (*)(DWORD);

std::vector<std::u16string> ListNames(const WCHAR* path, bool subkeys) {
  std::vector<std::u16string> names;
  CRegistry key;
  key.root = HKEY_LOCAL_MACHINE;
  if (!key.Open(path)) return names;
  if (subkeys) key.EnumKeys(names);
  else key.EnumValues(names);
  return names;
}

CEDEVICE_POWER_STATE SuspendStateOf(const std::u16string& deviceClass) {
  CRegistry key;
  key.root = HKEY_LOCAL_MACHINE;
  int state = PwrDeviceUnspecified;
  const std::u16string path = std::u16string(kPowerSuspendKey) + u"\\" + deviceClass;
  if (!key.Open(path.c_str()) || !key.ReadDWORD(u"", state)) state = PwrDeviceUnspecified;
  return static_cast<CEDEVICE_POWER_STATE>(state);
}

// The vibrator is the LED whose cycle adjust is -1, searched from the last LED down.
int FindVibrator() {
  NLED_COUNT_INFO count{};
  if (!NLedGetDeviceInfo(NLED_COUNT_INFO_ID, &count)) return kNoVibrator;
  for (int led = static_cast<int>(count.cLeds) - 1; led >= 0; --led) {
    NLED_SUPPORTS_INFO supports{};
    supports.LedNum = static_cast<UINT>(led);
    if (NLedGetDeviceInfo(NLED_SUPPORTS_INFO_ID, &supports) && supports.lCycleAdjust == -1) return led;
  }
  return kNoVibrator;
}

void SwitchLed(int led, INT state) {
  NLED_SETTINGS_INFO settings{};
  settings.LedNum = static_cast<UINT>(led);
  settings.OffOnBlink = state;
  NLedSetDevice(NLED_SETTINGS_INFO_ID, &settings);
}

}  // namespace

// "Bluetooth" makes the radio discoverable, "Blueth2" connectable; either switches it off when on.
void BluetoothCommand(int, int, std::u16string&, std::int32_t id) {
  const foundation::UniqueModule library(LoadLibrary(u"bthutil.dll"));
  if (!library) return;
  const auto getMode = reinterpret_cast<BthGetModeCall>(GetProcAddress(library.get(), u"BthGetMode"));
  const auto setMode = reinterpret_cast<BthSetModeCall>(GetProcAddress(library.get(), u"BthSetMode"));
  DWORD mode = 0;
  if (!getMode || !setMode || getMode(&mode) != ERROR_SUCCESS) return;
  setMode(ToggledBluetoothMode(mode, id == kBluetoothId ? BTH_DISCOVERABLE : BTH_CONNECTABLE));
}

// Switches the first network adapter the power manager lists between full on and its suspend state.
void WiFiCommand(int, int, std::u16string&, std::int32_t) {
  const foundation::WaitCursor waiting;
  const std::vector<std::u16string> devices = ListNames(kPowerStateKey, false);
  const std::vector<std::u16string> classes = ListNames(kPowerSuspendKey, true);
  if (classes.empty()) return;
  const std::u16string& deviceClass = classes.front();
  const CEDEVICE_POWER_STATE suspendState = SuspendStateOf(deviceClass);
  const auto adapter = std::find_if(devices.begin(), devices.end(), [&](const std::u16string& name) {
    return name.find(deviceClass) != std::u16string::npos;
  });
  if (adapter == devices.end()) return;
  const auto powerName = const_cast<WCHAR*>(adapter->c_str());
  CEDEVICE_POWER_STATE current = PwrDeviceUnspecified;
  if (GetDevicePower(powerName, POWER_NAME, &current) != ERROR_SUCCESS) return;
  const CEDEVICE_POWER_STATE next = ToggledAdapterState(current, suspendState);
  // The requirement only announces the change: released at once, it leaves the adapter as set.
  const HANDLE requirement = SetPowerRequirement(powerName, next, POWER_NAME, nullptr, 0);
  if (!requirement) return;
  ReleasePowerRequirement(requirement);
  SetDevicePower(powerName, POWER_NAME, next);
}

// Runs the vibrator for the argument's milliseconds, kept within the bounds of "Delay:", since the
// desktop waits meanwhile; the vibrator is switched off again whatever the wait was.
void VibrateCommand(int, int, std::u16string& argument, std::int32_t) {
  static int vibrator = kNoVibrator;
  if (vibrator == kNoVibrator) vibrator = FindVibrator();
  const DWORD duration = DelayMilliseconds(argument);
  if (vibrator == kNoVibrator) return;
  SwitchLed(vibrator, NLED_ON);
  Sleep(duration);
  SwitchLed(vibrator, NLED_OFF);
}
