// The devices the power manager knows, addressed by their power names, with their registry
// entries as the device keeps them: under HKEY_LOCAL_MACHINE
// "System\CurrentControlSet\Control\Power\State" one DWORD value per device, named by its power
// name ("{class}\name") and holding its current power state (D0..D4), and under "...\Suspend\{class}"
// the state the class takes in suspend (default value). The WiFi adapter is the one such device;
// its state shows in the broker's "WiFi" bit.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ce {

inline constexpr char16_t kPowerStateKey[] = u"System\\CurrentControlSet\\Control\\Power\\State";
inline constexpr char16_t kPowerSuspendKey[] =
    u"System\\CurrentControlSet\\Control\\Power\\State\\Suspend";
// The class of network adapters the power manager handles.
inline constexpr char16_t kNetworkAdapterClass[] = u"{98C5250D-C29A-4985-AE5F-AFE5367E5006}";
inline constexpr char16_t kWiFiPowerName[] = u"{98C5250D-C29A-4985-AE5F-AFE5367E5006}\\WLAN1";

struct PowerDevice {
  std::u16string_view power_name;
  std::u16string_view log_name;
  std::u16string_view broker_value;  // the "System\State\Hardware" value it shows in
  std::uint32_t broker_on_bit;
  int initial_state;
};

// The known device of a power name (compared ignoring case), or null.
const PowerDevice* FindPowerDevice(std::u16string_view power_name);

// The device's state as the registry keeps it (its initial state when none is kept).
int GetPowerDeviceState(const PowerDevice& device);
// Keeps the state, updates the broker's bit and logs a change; false when the registry cannot be
// written.
bool SetPowerDeviceState(const PowerDevice& device, int state);

// Writes the power manager's entries of a new device (only those missing); once per process.
bool SeedPowerDevices();

}  // namespace ce
