// The device log, "<device>/run/device.log": one line per event of the device's outside services
// (a sound played, the vibrator on, a call placed, ...), which people and tests read.
#pragma once

#include <string_view>

namespace ce {

// Appends "<ISO time> <pid> <source>: <text>" as one line. Lines from several processes never
// interleave: each is one append-mode write. Newlines in the text are replaced by spaces.
void AppendDeviceLog(std::string_view source, std::string_view text);

}  // namespace ce
