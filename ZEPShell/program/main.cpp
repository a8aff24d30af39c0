// ZEPShell.exe: the home screen of the device.
#include <string_view>

#include "ce/winmain.h"
#include "program/kernel/startup.h"
#include "windows.h"

namespace {

int ZepShellMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  return RunZepShell(instance, commandLine ? std::u16string_view(commandLine) : std::u16string_view());
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ZepShellMain); }
