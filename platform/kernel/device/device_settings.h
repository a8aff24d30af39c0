// The device's own settings, kept with the device in "<device>/device.conf" (key=value lines):
// screen size and DPI, rotation, the clock offset, memory size and available memory, whether the
// battery is set by hand, host name and network address.
// They are the device's, not the host's, so what the system shows of them is repeatable. cectl
// writes them; every process sees a change on its next read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ce {

std::optional<std::string> GetDeviceSetting(std::string_view key);
std::string GetDeviceSetting(std::string_view key, std::string_view fallback);
long long GetDeviceSettingNumber(std::string_view key, long long fallback);

// Replaces the file atomically (write aside, then rename), so a reader never sees half a file.
bool SetDeviceSetting(std::string_view key, std::string_view value);

}  // namespace ce
