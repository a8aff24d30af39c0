// The server's own windows and the device state it keeps, made on the device windows' thread.
#include "device_windows.h"

#include "kernel/device/device_log.h"
#include "shell/desktop/desktop_window.h"
#include "shell/device_state/device_state.h"
#include "shell/taskbar/task_bar.h"

namespace ce::shell {

void CreateDeviceWindows() {
  if (!SeedNewDevice()) AppendDeviceLog("gwes", "the registry seed could not be written");
  StartDeviceStateTimer();
  if (!CreateDesktopWindow()) AppendDeviceLog("gwes", "no desktop window");
  if (!CreateTaskBar()) AppendDeviceLog("gwes", "no task bar");
}

}  // namespace ce::shell
