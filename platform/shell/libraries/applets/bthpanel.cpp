// "bthpanel.cpl": the Bluetooth settings applet.
#include "stand_in_applet.h"

namespace {

constexpr StandInApplet kApplets[] = {
    {u"Bluetooth", u"Bluetooth settings of this device.", 101},
};

HINSTANCE module_instance = nullptr;

}  // namespace

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  // AnswerApplet loads icon 101 from this module's resources, so the handle has to be stored at
  // attach, before the first CPL_NEWINQUIRE comes in.
  if (reason == DLL_PROCESS_ATTACH) module_instance = instance;
  return TRUE;
}

extern "C" LONG CPlApplet(HWND window, UINT message, LPARAM lParam1, LPARAM lParam2) {
  return AnswerApplet(kApplets, module_instance, window, message, lParam1, lParam2);
}
