/*
 * Owns the life of the single Kernel object. CreateKernel constructs it, which sets up the events,
 * main window and service, and then adds the PIM session, paint buffer and page manager. Run pumps
 * messages and rebuilds the main window if it disappears before a quit was requested. RequestQuit
 * only marks and signals the end; the actual teardown is left to DestroyKernel.
 */
#include "program/kernel/kernel.h"

#include <aygshell.h>

#include "engine/events/system_event_hub.h"
#include "engine/events/ui_thread_work.h"
#include "engine/plugins/plugin_host.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/shell_context.h"
#include "engine/wallpaper/wallpaper_engine.h"
#include "foundation/registry/registry.h"
#include "foundation/surfaces/paint_buffer.h"
#include "foundation/system/display.h"
#include "info/pim/pim_session.h"
#include "program/commandline/command_options.h"
#include "program/commandline/instance_forwarding.h"
#include "program/kernel/display_access.h"
#include "program/kernel/page_host.h"
#include "program/kernel/phone_window.h"
#include "program/kernel/services.h"
#include "program/kernel/startup.h"
#include "program/window/main_window.h"

namespace {

// Does not own the object; KernelObject does. The constructor sets this pointer itself, before
// make_unique has returned.
Kernel* theKernel = nullptr;

std::unique_ptr<Kernel>& KernelObject() {
  static std::unique_ptr<Kernel> kernel;
  return kernel;
}

inline constexpr const char16_t* kStartEventName = u"ZEP_Start";
inline constexpr const char16_t* kQuitEventName = u"ZEP_Quit";
inline constexpr const char16_t* kShellDesktopClass = u"DesktopExplorerWindow";

UniqueEvent& StartEvent() {
  static UniqueEvent event;
  return event;
}

void BringShellDesktopToFront() {
  if (HWND desktop = FindWindow(kShellDesktopClass, nullptr)) SetForegroundWindow(desktop);
}

}  // namespace

Kernel* GetKernel() { return theKernel; }

Kernel::Kernel(HINSTANCE instance, std::u16string_view commandLine)
    : orientation(GetDisplayOrientation()), className(kMainWindowClass), instance(instance) {
  // Set first, so GetKernel already answers while the window is being created. Members assigned by
  // CreateKernel are still empty then.
  theKernel = this;
  quitEvent.reset(CreateEvent(nullptr, FALSE, FALSE, kQuitEventName));
  FindPhoneWindow();
  BringShellDesktopToFront();
  CreateMainWindow(!HasRestartOption(commandLine));
  if (!ServiceRuns(kZepServiceDevice)) ActivateServiceByKey(kZepServiceKey);
  // The handle is kept after signalling because a named event vanishes with its last handle;
  // CloseStartEvent lets it go.
  StartEvent().reset(CreateEvent(nullptr, FALSE, FALSE, kStartEventName));
  if (StartEvent()) SetEvent(StartEvent().get());
}

Kernel::~Kernel() {
  ReleaseWallpaper();
  UnsubscribeListeners();
  if (activeApplicationSubscription) UnsubscribeSystemEvent(activeApplicationSubscription);
  if (mainWindow) {
    KillTimer(mainWindow, kMainTimerId);
    // Cleared before DestroyWindow, so messages sent during destruction read zero here.
    SetWindowLongPtr(mainWindow, GWL_USERDATA, 0);
    DestroyWindow(mainWindow);
    SetMainWindow(nullptr);
  }
  // Comes after DestroyWindow, because a class with a living window cannot be unregistered.
  UnregisterClass(className, instance);
  ForgetMainWindowClass();
  if (theKernel == this) theKernel = nullptr;
}

void Kernel::Run() {
  EnsureDisplayPresent();
  AllKeys(keyLock);
  if (mainWindow) SHFullScreen(mainWindow, SHFS_SHOWSTARTICON);
  while (!quitRequested) {
    MSG message{};
    // Any dispatched message may clear mainWindow, so it is tested again before each GetMessage.
    // The loop also ends on WM_QUIT.
    while (mainWindow && GetMessage(&message, nullptr, 0, 0)) {
      if (!mainWindow || !IsDialogMessage(mainWindow, &message)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
      }
    }
    // The window is gone but nobody asked to quit: the state tied to it is reset, a new one is
    // made, and the PIM session is logged on again with the new handle.
    if (!quitRequested && !mainWindow) {
      orientation = GetDisplayOrientation();
      taskBarShown = false;
      softKeysShown = false;
      keyLock = false;
      quitRequested = false;
      menuBar = nullptr;
      CreateMainWindow(false);
      PimRelogon(mainWindow);
      if (pageManager) pageManager->ActivateCurrentPage();
      RefreshMemoryStatus();
      // Keeps the outer loop from spinning at full speed while window creation fails.
      if (!mainWindow) Sleep(100);
    }
  }
  if (mainWindow) {
    HWND window = mainWindow;
    // Cleared before destruction so that handlers find no main window, and the destructor later
    // skips its own window block.
    mainWindow = nullptr;
    SetMainWindow(nullptr);
    DestroyWindow(window);
  }
  ReleaseDisplayObject();
}

void CreateKernel(HINSTANCE instance, std::u16string_view commandLine) {
  // A second call leaves the existing kernel and its window untouched.
  if (theKernel) return;
  KernelObject() = std::make_unique<Kernel>(instance, commandLine);
  Kernel* kernel = KernelObject().get();
  PimLogon(kernel->mainWindow);
  kernel->paintBuffer = std::make_unique<PaintBuffer>();
  kernel->pageManager = MakePageHost();
  // Only a restart returns to the stored page; an empty or missing LastPage leaves the page
  // manager's own choice.
  if (kernel->pageManager && HasRestartOption(commandLine)) {
    CRegistry settings;
    std::u16string lastPage;
    if (settings.Open(kSettingsKey, true)) settings.ReadStringDef(u"LastPage", lastPage, u"");
    if (!lastPage.empty()) kernel->pageManager->GoToPageByName(lastPage, 0, true, false);
  }
  if (kernel->pageManager) kernel->pageManager->ActivateCurrentPage();
}

void DestroyKernel() {
  if (!theKernel) return;
  // The page manager goes while window, paint buffer and PIM session still exist; the kernel
  // object itself goes after them.
  theKernel->pageManager.reset();
  // The Today items taken over go back to the system Today screen.
  ReleasePlugins();
  theKernel->paintBuffer.reset();
  PimLogoff();
  KernelObject().reset();
  theKernel = nullptr;
  DiscardPostedUiWork();
}

void RequestQuit() {
  if (!theKernel) return;
  // Run reads this flag once its message loop has ended, which takes a WM_QUIT or an empty
  // mainWindow.
  theKernel->quitRequested = true;
  if (theKernel->quitEvent) SetEvent(theKernel->quitEvent.get());
  DeregisterServiceOf(kZepServiceDevice);
}

void CloseStartEvent() { StartEvent().reset(); }
