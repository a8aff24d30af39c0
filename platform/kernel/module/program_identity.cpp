#include "kernel/module/program_identity.h"

#include <cstdlib>
#include <system_error>

#include "kernel/files/host_name.h"
#include "kernel/files/path_map.h"

namespace ce {
namespace {

std::filesystem::path ReadProgramHostPath() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

// The name CreateProcess gave is believed only when it maps to this very file: a host program
// started from a device program inherits the variable without being that program.
std::u16string ChooseDevicePath(const std::filesystem::path& host) {
  if (const char* given = std::getenv(kProgramEnvironmentName); given && *given) {
    if (auto name = FromHostName(given)) {
      auto mapped = MapDevicePath(*name, PathMapMode::kMustExist);
      std::error_code error;
      if (mapped && std::filesystem::equivalent(*mapped, host, error)) return *name;
    }
  }
  if (auto inside = HostPathToDevicePath(host); !inside.empty()) return inside;
  auto file = FromHostName(host.filename().string());
  return u"\\" + (file ? *file : std::u16string(u"program.exe"));
}

}  // namespace

const std::filesystem::path& ProgramHostPath() {
  // Never destroyed, like the other identities threads may read during exit.
  static const auto* path = new std::filesystem::path(ReadProgramHostPath());
  return *path;
}

const std::u16string& ProgramDevicePath() {
  static const auto* path = new std::u16string(ChooseDevicePath(ProgramHostPath()));
  return *path;
}

std::filesystem::path ProgramHostFolder() { return ProgramHostPath().parent_path(); }

std::u16string_view DeviceFileName(std::u16string_view device_path) {
  const auto slash = device_path.find_last_of(u"\\/");
  return slash == std::u16string_view::npos ? device_path : device_path.substr(slash + 1);
}

}  // namespace ce
