// Requests to change the whole device's power (power off, suspend, reset). They are logged to the
// device log and handed to a hook that the device server installs in its own process to act on
// them; without one, logging is all they do.
#pragma once

#include <cstdint>
#include <string_view>

namespace ce {

// The state's name as asked for ("on", "suspend", "reset", ...) and its POWER_STATE_* flags.
using SystemPowerHook = bool (*)(std::u16string_view state, std::uint32_t flags);

// Installs the hook (null: back to logging only).
void SetSystemPowerHook(SystemPowerHook hook);

// Logs the request and calls the hook; true when it was accepted.
bool RequestSystemPowerState(std::u16string_view state, std::uint32_t flags);

}  // namespace ce
