// Small device files for tests, read and written through the platform's own file calls.
#pragma once

#include <string>

namespace ce::testing {

// The whole content of a device file (up to 4 KB); "(missing)" when it cannot be opened.
std::string ReadDeviceFile(const std::u16string& path);
// Replaces the device file with `content`; false when it cannot be created.
bool WriteDeviceFile(const std::u16string& path, const std::string& content);

}  // namespace ce::testing
