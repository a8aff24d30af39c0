// Which program this process runs, as the device names it. CreateProcess passes the device path
// of the executable in CE_PROGRAM; a program started from the host (a tool, a test) is named by
// where its file lies in the device, or by its host file name when it lies outside.
#pragma once

#include <filesystem>
#include <string>

namespace ce {

inline constexpr char kProgramEnvironmentName[] = "CE_PROGRAM";

const std::filesystem::path& ProgramHostPath();   // the running ELF file
const std::u16string& ProgramDevicePath();        // "\Windows\ZEPShell.exe"
std::filesystem::path ProgramHostFolder();        // where LoadLibrary looks first

// The file name part of a device path ("ZEPShell.exe").
std::u16string_view DeviceFileName(std::u16string_view device_path);

}  // namespace ce
