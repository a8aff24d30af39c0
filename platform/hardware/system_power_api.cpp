// SetSystemPowerState and the kernel's reset control.
#include "ce/errors.h"
#include "ce/kernel_io.h"
#include "ce/power_manager.h"
#include "hardware/system_power.h"

extern "C" DWORD SetSystemPowerState(LPCWSTR state, DWORD state_flags, DWORD) {
  // Flags alone are enough: a null name then goes on as an empty one and is logged as "-".
  if (!state && state_flags == 0) return ERROR_INVALID_PARAMETER;
  return ce::RequestSystemPowerState(state ? state : u"", state_flags) ? ERROR_SUCCESS
                                                                        : ERROR_NOT_READY;
}

extern "C" BOOL KernelIoControl(DWORD io_control_code, LPVOID, DWORD, LPVOID, DWORD,
                                LPDWORD bytes_returned) {
  // No output is produced, so the count is zeroed for unsupported codes too.
  if (bytes_returned) *bytes_returned = 0;
  if (io_control_code != IOCTL_HAL_REBOOT) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  // Name and flag agree here, though either alone would select the reset.
  return ce::RequestSystemPowerState(u"reset", POWER_STATE_RESET) ? TRUE : FALSE;
}
