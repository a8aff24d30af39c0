/*
 * Runs the program from its single-instance check to its exit code, all on the thread that becomes
 * the UI thread. The engine reaches the program through a ShellProgram on this function's stack,
 * which stays registered until just before the return. The page factory, settings and system
 * monitors are set up before the kernel, which is destroyed before the monitors, imaging and
 * network stop.
 */
#include "program/kernel/startup.h"

#include <aygshell.h>
#include <objbase.h>

#include "engine/effects/launch_zoom.h"
#include "engine/effects/screen_effects.h"
#include "engine/events/system_event_hub.h"
#include "engine/events/ui_thread_work.h"
#include "engine/settings/program_settings.h"
#include "foundation/grid/grid_control.h"
#include "foundation/images/imaging_factory.h"
#include "foundation/net/network.h"
#include "info/figures/memory_snapshot.h"
#include "info/weather/weather_store.h"
#include "program/commandline/instance_forwarding.h"
#include "program/item_registration.h"
#include "program/kernel/default_themes.h"
#include "program/kernel/display_access.h"
#include "program/kernel/kernel.h"
#include "program/kernel/page_manager_host.h"
#include "program/kernel/services.h"
#include "program/kernel/shell_program.h"

namespace {

inline constexpr const char16_t* kDebugFile = u"\\ZEP Debug.txt";

}  // namespace

int RunZepShell(HINSTANCE instance, std::u16string_view commandLine) {
  if (ForwardCommandLine(commandLine)) return 0;
  // Reached when forwarding did not settle the matter: a main window that already exists is
  // brought forward instead of starting twice.
  if (HWND running = FindWindow(kMainWindowClass, nullptr)) {
    SetForegroundWindow(running);
    return 0;
  }
  BindUiThread();
  ShellProgram program;
  SetProgram(&program);
  RegisterItemTypes();
  // Must come before CreateKernel, which would otherwise get no pages.
  WirePageManager();
  DeleteFile(kDebugFile);
  InstallDefaultThemes();
  InitScreenMetrics();
  const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  SHInitExtraControls();
  RegisterGridExClass(instance);
  RegisterZoomWindowClass();
  SetDisplayAccess({[] { return EnsureDisplay() != nullptr; }, [] { ReleaseDisplay(); }});
  InitNetwork();
  // Settings come before RestartAudioService, which reads one of them to decide whether to start
  // the volume service.
  LoadSettings(LoadWeatherCity);
  InitWeather();
  RestartAudioService();
  AcquireImagingFactory();
  SetMemorySnapshotTaker(TakeMemorySnapshot);
  StartSystemMonitors();

  CreateKernel(instance, commandLine);
  if (Settings().automaticallyUpdateWeather) CheckWeatherUpdate(false);
  if (Kernel* kernel = GetKernel()) kernel->Run();
  DestroyKernel();
  ReleaseDisplay();
  UnregisterZoomWindowClass();
  DeleteWeatherLock();

  StopSystemMonitors();
  DiscardPostedUiWork();
  ReleaseImagingFactory();
  ShutdownNetwork();
  // COM is released only when its initialisation succeeded, as each successful call needs exactly
  // one CoUninitialize.
  if (SUCCEEDED(com)) CoUninitialize();
  DeregisterServiceOf(kVolumeServiceDevice);
  CloseStartEvent();
  // Clears the pointer before the local object it refers to is destroyed.
  SetProgram(nullptr);
  return 0;
}
