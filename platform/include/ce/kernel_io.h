// Kernel I/O controls of the device's hardware layer (reset).
#pragma once

#include "ce/types.h"

inline constexpr DWORD IOCTL_HAL_REBOOT = 0x0101003C;

extern "C" {
BOOL KernelIoControl(DWORD io_control_code, LPVOID in_buffer, DWORD in_size, LPVOID out_buffer,
                     DWORD out_size, LPDWORD bytes_returned);
}
