/*
 * Starts a device program with posix_spawn, after converting its names to host form, building its
 * environment and making the file executable. The child inherits this process's environment except
 * for the variables in kReplaced, which are dropped and then added with values for this device and
 * program. Failures come back as nullopt with the last error set.
 */
#include "kernel/process/program_launch.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "ce/errors.h"
#include "kernel/device/device_root.h"
#include "kernel/files/host_name.h"
#include "kernel/module/program_identity.h"

extern char** environ;

namespace ce {
namespace {

// Each prefix includes the "=", so a longer name such as "CE_DEVICE_X=" is not matched and passes
// through to the child.
constexpr std::string_view kReplaced[] = {"CE_DEVICE=", "CE_PROGRAM=", "LD_LIBRARY_PATH="};

bool IsReplaced(const char* entry) {
  for (auto prefix : kReplaced)
    if (std::strncmp(entry, prefix.data(), prefix.size()) == 0) return true;
  return false;
}

DWORD ErrorOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOMEM:
    case EAGAIN: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_BAD_EXE_FORMAT;
  }
}

// On the device every program file can run: its name says so, not a permission bit. Files copied
// onto the device through the file API carry no execute bit, so the launcher adds it.
void MakeRunnable(const std::filesystem::path& host_path) {
  struct stat info {};
  // Only the owner's execute bit is tested, but all three are added. A failed chmod is not
  // reported here; the spawn then returns the error.
  if (::stat(host_path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR) == 0)
    ::chmod(host_path.c_str(), info.st_mode | S_IXUSR | S_IXGRP | S_IXOTH);
}

}  // namespace

std::optional<pid_t> LaunchProgram(const std::filesystem::path& host_path, const std::u16string& device_path,
                                   const std::u16string& command_line) {
  auto device_name = ToHostName(device_path);
  auto line = ToHostName(command_line);
  if (!device_name || !line) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  std::vector<std::string> settings = {
      "CE_DEVICE=" + DeviceRoot().string(),
      std::string(kProgramEnvironmentName) + "=" + *device_name,
      "LD_LIBRARY_PATH=" + (DeviceFsRoot() / "Windows").string() + ":" + host_path.parent_path().string(),
  };
  std::vector<char*> environment;
  for (char** entry = environ; entry && *entry; ++entry)
    if (!IsReplaced(*entry)) environment.push_back(*entry);
  // These pointers reach into the strings of settings, which must not grow or go away before the
  // spawn.
  for (auto& setting : settings) environment.push_back(setting.data());
  environment.push_back(nullptr);
  char* arguments[] = {device_name->data(), line->data(), nullptr};

  MakeRunnable(host_path);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, so errno is not consulted.
  const int error = ::posix_spawn(&pid, host_path.c_str(), nullptr, nullptr, arguments, environment.data());
  if (error != 0) {
    SetLastError(ErrorOf(error));
    return std::nullopt;
  }
  return pid;
}

}  // namespace ce
