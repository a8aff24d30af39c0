// A device program for the launch tests: writes its program folder, as GetAppFolder sees it, to
// "\appfolder.txt" and runs until it is ended from outside.
#include <unistd.h>

#include <string>

#include "ce/winmain.h"
#include "foundation/files/folders.h"
#include "windows.h"

namespace {

int ProgramMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  const std::u16string folder = GetAppFolder();
  const std::u16string partial = u"\\appfolder.tmp";
  HANDLE file = CreateFile(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, folder.data(), static_cast<DWORD>(folder.size() * sizeof(WCHAR)), &written, nullptr);
  CloseHandle(file);
  // Renamed when whole, so the test never reads half of it.
  MoveFile(partial.c_str(), u"\\appfolder.txt");
  for (;;) ::pause();
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProgramMain); }
