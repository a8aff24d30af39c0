// "\Windows\ZEPAudio.dll", the volume service library ("KMX"): the services manager's entry
// points, by name and by ordinal 1 to 5, which start and stop the volume window's thread.
#include <windows.h>

#include <ce/module.h>

#include <memory>

#include "ZEPAudio/volume_service.h"
#include "foundation/images/imaging_factory.h"
#include "foundation/sound/volume_window.h"

namespace {

constexpr CeOrdinalExport kExports[] = {
    {1, "KMX_Close"}, {2, "KMX_Deinit"}, {3, "KMX_IOControl"}, {4, "KMX_Init"}, {5, "KMX_Open"}};

VolumeLibrary g_library;
std::unique_ptr<VolumeService> g_service;
bool g_imaging = false;

VolumeLibrary ReadLibrary(HMODULE module) {
  VolumeLibrary library;
  library.module = module;
  library.displayMessage = RegisterWindowMessage(kVolumeDisplayMessage);
  const HDC screen = GetDC(nullptr);
  if (screen) {
    library.dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    library.dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  return library;
}

}  // namespace

extern "C" const CeOrdinalTable CeOrdinalExports = CeMakeOrdinalTable(kExports);

extern "C" BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_library = ReadLibrary(module);
    g_imaging = AcquireImagingFactory();
    g_service = std::make_unique<VolumeService>(g_library);
  } else if (reason == DLL_PROCESS_DETACH) {
    // Stops the thread, and frees its window only once the thread has ended.
    g_service.reset();
    if (g_imaging) ReleaseImagingFactory();
    g_imaging = false;
  }
  return TRUE;
}

extern "C" DWORD_PTR KMX_Init(DWORD_PTR) { return g_service && g_service->Start() ? 1 : 0; }

extern "C" BOOL KMX_Deinit(DWORD_PTR) {
  if (g_service) g_service->Stop();
  return TRUE;
}

// No handle can be opened on the service: it has nothing to read or write.
extern "C" DWORD_PTR KMX_Open(DWORD_PTR, DWORD, DWORD) { return 0; }
extern "C" BOOL KMX_Close(DWORD_PTR) { return 0; }

extern "C" BOOL KMX_IOControl(DWORD_PTR, DWORD, PBYTE, DWORD, PBYTE, DWORD, PDWORD) { return TRUE; }
