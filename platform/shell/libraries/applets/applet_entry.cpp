// The entry points every stand-in applet library exports, answering from the library's own table.
#include "stand_in_applet.h"

namespace {

HINSTANCE module_instance = nullptr;

}  // namespace

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) module_instance = instance;
  return TRUE;
}

extern "C" LONG CPlApplet(HWND window, UINT message, LPARAM lParam1, LPARAM lParam2) {
  return AnswerApplet(kLibraryApplets, module_instance, window, message, lParam1, lParam2);
}
