// Stands in for ZEPSkins in the default-theme tests: "/I<theme file>/D<folder>" imports by taking
// two seconds, then records in "<folder>\import.txt" whether the theme file was still there
// when it finished.
#include <string>

#include "ce/winmain.h"
#include "windows.h"

namespace {

int StubMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  const std::u16string line = commandLine ? commandLine : u"";
  const std::size_t i = line.find(u"/I");
  const std::size_t d = line.find(u"/D");
  if (i == std::u16string::npos || d == std::u16string::npos || d < i) return 2;
  const std::u16string themeFile = line.substr(i + 2, d - i - 2);
  const std::u16string folder = line.substr(d + 2);
  const std::size_t parent = folder.rfind(u'\\');
  if (parent != std::u16string::npos) CreateDirectory(folder.substr(0, parent).c_str(), nullptr);
  CreateDirectory(folder.c_str(), nullptr);
  Sleep(2000);
  const bool intact = GetFileAttributes(themeFile.c_str()) != INVALID_FILE_ATTRIBUTES;
  const std::u16string record = folder + u"\\import.txt";
  HANDLE file = CreateFile(record.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 3;
  const char* text = intact ? "intact" : "gone";
  DWORD written = 0;
  WriteFile(file, text, static_cast<DWORD>(std::char_traits<char>::length(text)), &written, nullptr);
  CloseHandle(file);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, StubMain); }
