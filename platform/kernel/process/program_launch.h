// Starting a device program on the host: the ELF file runs with CE_DEVICE naming this device,
// CE_PROGRAM its device path, and LD_LIBRARY_PATH putting the device's "\Windows" (where libce
// lies as coredll.dll) and then the program's folder before anything else.
// The program receives argv = { device path, command line }, which CeRunWinMain reads back.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace ce {

// The child's pid; nullopt with the last error set (ERROR_BAD_EXE_FORMAT, ERROR_ACCESS_DENIED,
// ERROR_NOT_ENOUGH_MEMORY).
std::optional<pid_t> LaunchProgram(const std::filesystem::path& host_path, const std::u16string& device_path,
                                   const std::u16string& command_line);

}  // namespace ce
