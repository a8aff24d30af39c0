#include <system_error>

#include "ce/errors.h"
#include "kernel/files/host_name.h"
#include "kernel/files/path_map.h"
#include "kernel/module/module_loader.h"
#include "kernel/module/program_identity.h"

namespace ce {
namespace {

std::u16string WithExtension(std::u16string_view name) {
  std::u16string full(name);
  if (DeviceFileName(name).find(u'.') == std::u16string_view::npos) full += u".dll";
  return full;
}

std::optional<LibraryLocation> AtDevicePath(const std::u16string& device_path) {
  auto host = MapDevicePath(device_path, PathMapMode::kMustExist);
  std::error_code error;
  if (!host || !std::filesystem::is_regular_file(*host, error)) return std::nullopt;
  return LibraryLocation{*host, device_path};
}

// The program's own folder is a device folder for a device program, and a host folder for a
// program started from outside the device (a tool or a test beside its libraries).
std::optional<LibraryLocation> InProgramFolder(const std::u16string& file) {
  if (!HostPathToDevicePath(ProgramHostPath()).empty()) {
    const auto& program = ProgramDevicePath();
    return AtDevicePath(program.substr(0, program.size() - DeviceFileName(program).size()) + file);
  }
  const auto host_name = ToHostName(file);
  if (!host_name) return std::nullopt;
  const auto host = ProgramHostFolder() / *host_name;
  std::error_code error;
  if (!std::filesystem::is_regular_file(host, error)) return std::nullopt;
  return LibraryLocation{host, u"\\" + file};
}

}  // namespace

std::optional<LibraryLocation> FindLibrary(std::u16string_view name) {
  const std::u16string file = WithExtension(name);
  std::optional<LibraryLocation> found;
  if (file.find_first_of(u"\\/") != std::u16string::npos)
    found = AtDevicePath(file);
  else if (!(found = InProgramFolder(file)))
    found = AtDevicePath(u"\\Windows\\" + file);
  if (!found) SetLastError(ERROR_MOD_NOT_FOUND);
  return found;
}

}  // namespace ce
