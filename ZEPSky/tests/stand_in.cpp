// A device program that stands in for a run of a given name: it stays until the event
// "StandInGo" is set (at most 30 s).
#include "ce/winmain.h"
#include "windows.h"

namespace {

int StandInMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  HANDLE go = CreateEvent(nullptr, TRUE, FALSE, u"StandInGo");
  if (!go) return 1;
  WaitForSingleObject(go, 30000);
  CloseHandle(go);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, StandInMain); }
