// Requests to change the whole device's power (power off, suspend, reset). They are logged to the
// device log and handed to a hook that the device server installs in its own process to act on
// them; in any other process they are posted to the device server's power window.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ce {

// The device server's hidden power window: the registered message kDevicePowerRequestMessage with
// a DevicePowerRequest as wParam asks it for a change; a sent one answers 1 when carried out.
inline constexpr char16_t kDevicePowerClass[] = u"MorvixDevicePower";
inline constexpr char16_t kDevicePowerRequestMessage[] = u"MorvixDevicePowerRequest";

enum class DevicePowerRequest : std::uint32_t { kOff = 0, kOn = 1, kToggle = 2, kReset = 3 };

// What a requested state asks of the device: reset, off (suspend or off) or on; none for others.
std::optional<DevicePowerRequest> DevicePowerRequestFor(std::u16string_view state, std::uint32_t flags);

// The state's name as asked for ("on", "suspend", "reset", ...) and its POWER_STATE_* flags.
using SystemPowerHook = bool (*)(std::u16string_view state, std::uint32_t flags);

// Installs the hook (null: back to logging only).
void SetSystemPowerHook(SystemPowerHook hook);

// Logs the request and calls the hook, or without one posts it to the device server's power
// window; true when it was accepted.
bool RequestSystemPowerState(std::u16string_view state, std::uint32_t flags);

}  // namespace ce
