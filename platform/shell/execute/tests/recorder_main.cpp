// A device program for the launch tests: writes its own device name and its command line, one per
// line, to "\record.txt" and ends.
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

int RecorderMain(HINSTANCE, HINSTANCE, LPWSTR command_line, int) {
  WCHAR module[MAX_PATH];
  GetModuleFileName(nullptr, module, MAX_PATH);
  const char* device = std::getenv("CE_DEVICE");
  std::ofstream out(std::string(device ? device : ".") + "/fs/record.txt");
  out << Narrow(module) << '\n' << Narrow(command_line) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, RecorderMain); }
