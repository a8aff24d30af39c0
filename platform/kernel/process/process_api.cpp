// Handles of processes: the current process's pseudo-handle, OpenProcess by id, exit codes,
// the program a process runs, TerminateProcess and ExitProcess.
#include <unistd.h>

#include <cstdlib>

#include "ce/errors.h"
#include "ce/process.h"
#include "kernel/core/handle_table.h"
#include "kernel/module/program_identity.h"
#include "kernel/process/command_line.h"
#include "kernel/process/process_object.h"
#include "kernel/process/process_program.h"
#include "kernel/process/process_table.h"

namespace {

// The device's value for the current process; below the first real handle.
const HANDLE kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x42));

// A process handle, or a device process's id used in its place (the device's ids are handles).
std::shared_ptr<ce::ProcessObject> ProcessOf(HANDLE handle) {
  if (auto object = ce::LookupHandleAs<ce::ProcessObject>(handle)) return object;
  const auto value = reinterpret_cast<ULONG_PTR>(handle);
  if (value > 0 && value <= 0x7FFFFFFF && value != static_cast<ULONG_PTR>(::getpid()))
    if (auto object = ce::OpenDeviceProcess(static_cast<pid_t>(value))) return object;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

}  // namespace

namespace ce {

std::optional<std::u16string> ProcessProgramPath(HANDLE process) {
  if (process == kCurrentProcess) return ProgramDevicePath();
  const auto object = ProcessOf(process);
  if (!object) return std::nullopt;
  // The table's entry of that very process: a later one under the same id is another program.
  const auto entry = FindDeviceProcess(object->pid());
  if (!entry || entry->start_time != object->start_time() || object->ExitCode() != STILL_ACTIVE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return std::nullopt;
  }
  return entry->program;
}

}  // namespace ce

extern "C" DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }
extern "C" HANDLE GetCurrentProcess() { return kCurrentProcess; }

extern "C" HANDLE OpenProcess(DWORD, BOOL, DWORD process_id) {
  auto object = process_id > 0x7FFFFFFF ? nullptr : ce::OpenDeviceProcess(static_cast<pid_t>(process_id));
  if (!object) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return ce::InsertHandle(std::move(object));
}

extern "C" BOOL GetExitCodeProcess(HANDLE process, LPDWORD exit_code) {
  if (!exit_code) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (process == kCurrentProcess) {
    *exit_code = STILL_ACTIVE;
    return TRUE;
  }
  auto object = ProcessOf(process);
  if (!object) return FALSE;
  *exit_code = object->ExitCode();
  return TRUE;
}

extern "C" BOOL TerminateProcess(HANDLE process, UINT exit_code) {
  if (process == kCurrentProcess) ExitProcess(exit_code);
  auto object = ProcessOf(process);
  if (!object) return FALSE;
  return object->Terminate(exit_code) ? TRUE : FALSE;
}

// Static destructors and atexit handlers run, which takes the process out of the device's table.
extern "C" void ExitProcess(UINT exit_code) { std::exit(static_cast<int>(exit_code)); }

extern "C" LPWSTR GetCommandLine() { return ce::ProgramCommandLine().data(); }
