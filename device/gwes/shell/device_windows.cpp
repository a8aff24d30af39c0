#include "device_windows.h"

namespace ce::shell {

void CreateDeviceWindows() {}

}  // namespace ce::shell
