// Finding a running program of the device by its file name.
#pragma once

#include <string_view>

#include <windows.h>

// The id of the first running process whose program file name ("cprog.exe") equals `name`
// without regard to case; 0 when none runs or the processes cannot be listed.
DWORD FindProcessId(std::u16string_view name);
