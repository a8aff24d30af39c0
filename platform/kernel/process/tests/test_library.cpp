// A device library for the module tests: two entries by name and by ordinal, an ordinal whose
// entry is missing, and a DllMain that the tests observe.
#include "windows.h"

namespace {

HINSTANCE g_attached = nullptr;
void (*g_detach_observer)(HINSTANCE) = nullptr;

}  // namespace

extern "C" int LibraryAnswer() { return 42; }
extern "C" int LibrarySecond() { return 7; }
extern "C" HINSTANCE AttachedInstance() { return g_attached; }
extern "C" void SetDetachObserver(void (*observer)(HINSTANCE)) { g_detach_observer = observer; }

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_attached = instance;
  if (reason == DLL_PROCESS_DETACH && g_detach_observer) g_detach_observer(instance);
  return TRUE;
}

namespace {
constexpr CeOrdinalExport kExports[] = {{5, "LibraryAnswer"}, {240, "LibrarySecond"}, {241, "NotDefined"}};
}
extern "C" const CeOrdinalTable CeOrdinalExports = CeMakeOrdinalTable(kExports);
