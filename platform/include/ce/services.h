// The services manager. A service is a library registered under HKEY_LOCAL_MACHINE
// "Services\<name>" (values "Dll", "Prefix", "Index", "Context", "Keep", "Order"). ActivateService
// loads it into the device's services host ("\Windows\services.exe", started on demand), which
// calls its Prefix_Init; the service is then the device "PFXn:" (prefix and index), opened with
// CreateFile and driven with DeviceIoControl. DeregisterService calls Prefix_Deinit and unloads it.
#pragma once

#include "ce/files.h"
#include "ce/types.h"

// I/O control codes: device type, access, function and transfer method packed into one DWORD.
inline constexpr DWORD METHOD_BUFFERED = 0;
inline constexpr DWORD METHOD_IN_DIRECT = 1;
inline constexpr DWORD METHOD_OUT_DIRECT = 2;
inline constexpr DWORD METHOD_NEITHER = 3;
inline constexpr DWORD FILE_ANY_ACCESS = 0;
inline constexpr DWORD FILE_READ_ACCESS = 1;
inline constexpr DWORD FILE_WRITE_ACCESS = 2;
inline constexpr DWORD FILE_DEVICE_HAL = 0x00000101;
inline constexpr DWORD FILE_DEVICE_SERVICE = 0x00000104;

inline constexpr DWORD CTL_CODE(DWORD device_type, DWORD function, DWORD method, DWORD access) {
  return (device_type << 16) | (access << 14) | (function << 2) | method;
}

// The largest input or output buffer that DeviceIoControl carries to a service.
inline constexpr DWORD kCeMaxServiceIoBuffer = 256 * 1024;

// A service library's entry points, exported with C linkage under its prefix ("TST_Init", ...).
// Contexts are the service's own values (often pointers), hence pointer-sized.
using PFN_SERVICE_INIT = DWORD_PTR (*)(DWORD_PTR activation_context);   // 0 refuses activation
using PFN_SERVICE_DEINIT = BOOL (*)(DWORD_PTR device_context);
using PFN_SERVICE_OPEN = DWORD_PTR (*)(DWORD_PTR device_context, DWORD access, DWORD share_mode);  // 0 refuses
using PFN_SERVICE_CLOSE = BOOL (*)(DWORD_PTR open_context);
using PFN_SERVICE_IOCONTROL = BOOL (*)(DWORD_PTR open_context, DWORD code, PBYTE in, DWORD in_size, PBYTE out,
                                       DWORD out_size, PDWORD returned);

extern "C" {
// The service of key "Services\<name>"; NULL on failure (ERROR_FILE_NOT_FOUND: no such key or
// library, ERROR_SERVICE_ALREADY_RUNNING, ERROR_ALREADY_EXISTS: its device name is taken,
// ERROR_PROC_NOT_FOUND: no Prefix_Init or Prefix_Deinit, ERROR_DLL_INIT_FAILED: Init returned 0).
HANDLE ActivateService(LPCWSTR device_key, DWORD client_info);
// Calls Prefix_Deinit, waits for the service's threads and unloads it; also closes the handle.
BOOL DeregisterService(HANDLE service);
// The running service of device name "PFXn:"; INVALID_HANDLE_VALUE when none runs. The other
// two arguments (the library name's buffer and its size) may be NULL.
HANDLE GetServiceHandle(LPWSTR device_name, LPWSTR dll_name, DWORD* dll_name_size);
// On a handle that CreateFile("PFXn:") opened: the service's Prefix_IOControl.
BOOL DeviceIoControl(HANDLE device, DWORD code, LPVOID in, DWORD in_size, LPVOID out, DWORD out_size,
                     LPDWORD returned, LPOVERLAPPED overlapped);
}
