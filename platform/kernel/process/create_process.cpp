#include <unistd.h>

#include <system_error>

#include "ce/errors.h"
#include "ce/handle.h"
#include "ce/process.h"
#include "kernel/core/handle_table.h"
#include "kernel/files/path_map.h"
#include "kernel/module/program_identity.h"
#include "kernel/process/command_line.h"
#include "kernel/process/proc_files.h"
#include "kernel/process/process_object.h"
#include "kernel/process/process_table.h"
#include "kernel/process/program_launch.h"

namespace {

struct ProgramFile {
  std::filesystem::path host_path;
  std::u16string device_path;
};

std::optional<ProgramFile> AtDevicePath(const std::u16string& device_path) {
  auto host = ce::MapDevicePath(device_path, ce::PathMapMode::kMustExist);
  if (!host) return std::nullopt;
  std::error_code error;
  if (!std::filesystem::is_regular_file(*host, error)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return std::nullopt;
  }
  // The table and GetModuleFileName show the name as the device stores it.
  auto stored = ce::HostPathToDevicePath(*host);
  return ProgramFile{*host, stored.empty() ? device_path : stored};
}

// A name without a folder is looked for at the root and then in "\Windows"; ".exe" is added when
// the name has no extension.
std::optional<ProgramFile> FindProgram(std::u16string_view name) {
  if (name.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return std::nullopt;
  }
  std::u16string path(name);
  if (ce::DeviceFileName(path).find(u'.') == std::u16string::npos) path += u".exe";
  if (path.find_first_of(u"\\/") != std::u16string::npos) return AtDevicePath(path);
  if (auto found = AtDevicePath(u"\\" + path)) return found;
  return AtDevicePath(u"\\Windows\\" + path);
}

}  // namespace

extern "C" BOOL CreateProcess(LPCWSTR application_name, LPWSTR command_line, LPSECURITY_ATTRIBUTES,
                              LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPCWSTR, LPSTARTUPINFO,
                              LPPROCESS_INFORMATION information) {
  std::u16string_view program;
  std::u16string_view arguments;
  if (application_name && *application_name) {
    program = application_name;
    if (command_line) arguments = command_line;
  } else if (command_line) {
    const auto split = ce::SplitCommandLine(command_line);
    program = split.program;
    arguments = split.arguments;
  }
  const auto file = FindProgram(program);
  if (!file) return FALSE;
  const auto pid = ce::LaunchProgram(file->host_path, file->device_path, std::u16string(arguments));
  if (!pid) return FALSE;

  // A child that has already ended has no start time: it is not entered, only reaped.
  const auto start_time = ce::ProcessStartTime(*pid);
  if (start_time) ce::RegisterDeviceProcess({*pid, *start_time, ::getpid(), file->device_path});
  auto object = ce::WatchChildProcess(*pid, start_time.value_or(0));
  HANDLE process = ce::InsertHandle(object);
  // The main thread's handle is the process's: it ends when the process does.
  HANDLE thread = process ? ce::InsertHandle(object) : nullptr;
  if (!information) {
    if (process) CloseHandle(process);
    if (thread) CloseHandle(thread);
    return TRUE;
  }
  information->hProcess = process;
  information->hThread = thread;
  information->dwProcessId = static_cast<DWORD>(*pid);
  information->dwThreadId = static_cast<DWORD>(*pid);
  return TRUE;
}
