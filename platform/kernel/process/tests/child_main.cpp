// A device program for the process tests. Its command line's first word says what to do:
//   exit <n>        end with exit code n
//   record <text>   write the command line and the program's module file name to \record.txt
//   wait            run until ended from outside
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "ce/winmain.h"
#include "windows.h"

namespace {

std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

int ChildMain(HINSTANCE instance, HINSTANCE, LPWSTR command_line, int) {
  const std::u16string_view line(command_line);
  if (line.starts_with(u"exit ")) return std::atoi(Narrow(line.substr(5)).c_str());
  if (line.starts_with(u"record")) {
    WCHAR module[MAX_PATH];
    GetModuleFileName(nullptr, module, MAX_PATH);
    const char* device = std::getenv("CE_DEVICE");
    std::ofstream out(std::string(device ? device : ".") + "/fs/record.txt");
    out << Narrow(line) << '\n'
        << Narrow(module) << '\n'
        << (instance == GetModuleHandle(nullptr) ? "instance" : "no instance") << '\n';
    return 0;
  }
  if (line == u"wait") {
    for (;;) ::pause();
  }
  return 100;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ChildMain); }
