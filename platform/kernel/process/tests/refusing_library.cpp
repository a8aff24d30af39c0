// A device library whose DllMain refuses to be loaded.
#include "windows.h"

extern "C" BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) { return reason == DLL_PROCESS_ATTACH ? FALSE : TRUE; }
