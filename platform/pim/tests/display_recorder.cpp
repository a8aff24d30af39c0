// A device program for the display tests: writes the name it was started under and its command
// line ("calendar.exe 0x40000001") to "\displayed.txt", whole, and ends.
#include <string>

#include "ce/winmain.h"
#include "windows.h"

namespace {

int RecorderMain(HINSTANCE, HINSTANCE, LPWSTR command_line, int) {
  WCHAR path[MAX_PATH] = {};
  const DWORD length = GetModuleFileName(nullptr, path, MAX_PATH);
  std::u16string line(path, length < MAX_PATH ? length : 0);
  line = line.substr(line.find_last_of(u'\\') + 1) + u" " + (command_line ? command_line : u"");
  const std::u16string partial = u"\\displayed.tmp";
  HANDLE file = CreateFile(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size() * sizeof(WCHAR)), &written, nullptr);
  CloseHandle(file);
  MoveFile(partial.c_str(), u"\\displayed.txt");
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, RecorderMain); }
