// "cplmain.cpl": the device's main settings applets.
#include "stand_in_applet.h"

namespace {

// A row's position is the applet index callers pass in lParam1, here 0 to 2, and the row count
// answers CPL_GETCOUNT. Reordering rows therefore changes which applet an index opens.
constexpr StandInApplet kApplets[] = {
    {u"Backlight", u"Backlight settings of this device.", 101},
    {u"Power", u"Battery and power settings of this device.", 102},
    {u"Sounds & Notifications", u"Sound and notification settings of this device.", 103},
};

HINSTANCE module_instance = nullptr;

}  // namespace

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) module_instance = instance;
  return TRUE;
}

extern "C" LONG CPlApplet(HWND window, UINT message, LPARAM lParam1, LPARAM lParam2) {
  return AnswerApplet(kApplets, module_instance, window, message, lParam1, lParam2);
}
