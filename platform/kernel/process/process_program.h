// The program a process runs, found from a handle of it.
#pragma once

#include <optional>
#include <string>

#include "ce/types.h"

namespace ce {

// The device path of the program that `process` runs ("\Windows\calendar.exe"): a handle from
// OpenProcess or CreateProcess, the current process's pseudo-handle, or a device process's id.
// Nothing (with the last error set) for anything else or a process that has ended.
std::optional<std::u16string> ProcessProgramPath(HANDLE process);

}  // namespace ce
