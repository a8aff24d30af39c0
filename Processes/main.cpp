// Processes: the running processes with their heap use, End Task and Defragment RAM;
// "--defrag" reclaims memory without a window.
#include <windows.h>

#include "ce/winmain.h"
#include "processes_main.h"

namespace {

int WinMainOfProcesses(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  return processes::ProcessesMain(instance, commandLine);
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, WinMainOfProcesses); }
