// Processes. A device program is an ELF file in the device ("\Windows\ZEPShell.exe") that
// CreateProcess starts with its command line as one string. Process handles are waitable (they
// become signalled when the process ends); process ids are the host's.
#pragma once

#include "ce/sync.h"
#include "ce/types.h"

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// The device passes no start-up information; the record exists for the call's shape.
struct STARTUPINFO {
  DWORD cb;
  LPWSTR lpReserved;
  LPWSTR lpDesktop;
  LPWSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
using LPSTARTUPINFO = STARTUPINFO*;

inline constexpr DWORD CREATE_SUSPENDED = 0x00000004;
inline constexpr DWORD CREATE_NEW_CONSOLE = 0x00000010;
inline constexpr DWORD INHERIT_CALLER_PRIORITY = 0x00020000;

inline constexpr DWORD PROCESS_TERMINATE = 0x0001;
inline constexpr DWORD PROCESS_VM_READ = 0x0010;
inline constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;
inline constexpr DWORD SYNCHRONIZE = 0x00100000;
inline constexpr DWORD PROCESS_ALL_ACCESS = 0x001F0FFF;

extern "C" {
// The command line reaches the new program exactly as given. With no application name the
// program is the command line's first token (quoted or not) and the rest is its command line.
BOOL CreateProcess(LPCWSTR application_name, LPWSTR command_line, LPSECURITY_ATTRIBUTES process_attributes,
                   LPSECURITY_ATTRIBUTES thread_attributes, BOOL inherit_handles, DWORD creation_flags,
                   LPVOID environment, LPCWSTR current_directory, LPSTARTUPINFO startup_info,
                   LPPROCESS_INFORMATION process_information);
HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD process_id);
// Also takes a device process's id in place of a handle, as the device's ids serve as handles.
BOOL TerminateProcess(HANDLE process, UINT exit_code);
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exit_code);
DWORD GetCurrentProcessId();
HANDLE GetCurrentProcess();
[[noreturn]] void ExitProcess(UINT exit_code);
LPWSTR GetCommandLine();
// A line of the program's diagnostics: it goes to the device log under the program's name.
void OutputDebugString(LPCWSTR output_string);
}
