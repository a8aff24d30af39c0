// A device program for the download tests: takes the download mutex, says so through the event
// "HolderHolds", waits for "HolderGo" and then releases the mutex ("release") or ends while it
// still owns it ("abandon").
#include <string_view>

#include "ce/winmain.h"
#include "foundation/net/network.h"
#include "windows.h"

namespace {

int ProgramMain(HINSTANCE, HINSTANCE, LPWSTR command_line, int) {
  const std::u16string_view mode = command_line ? command_line : u"";
  HANDLE mutex = CreateMutex(nullptr, FALSE, kDownloadMutexName);
  HANDLE holds = CreateEvent(nullptr, TRUE, FALSE, u"HolderHolds");
  HANDLE go = CreateEvent(nullptr, TRUE, FALSE, u"HolderGo");
  if (!mutex || !holds || !go) return 1;
  if (WaitForSingleObject(mutex, 30000) != WAIT_OBJECT_0) return 2;
  SetEvent(holds);
  WaitForSingleObject(go, 30000);
  if (mode.find(u"release") != std::u16string_view::npos) ReleaseMutex(mutex);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProgramMain); }
