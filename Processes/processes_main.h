// The program's entry: the windowless memory reclaim of "--defrag", else the process list over
// an owner window that a second start finds.
#pragma once

#include <windows.h>

namespace processes {

inline constexpr char16_t kOwnerClass[] = u"DesktopProcesses";
inline constexpr char16_t kTitle[] = u"Processes";

int ProcessesMain(HINSTANCE instance, LPCWSTR commandLine);

}  // namespace processes
