/*
 * Registers the window class, creates the desktop window and routes its messages to
 * Kernel::WindowProc. The Kernel passes itself as the creation parameter; WM_CREATE stores that
 * pointer in the window's user data, and later messages read it from there. A window made again
 * after the first one stays hidden while another program is in front, until OnActiveApplication
 * shows it.
 */
#include "program/window/main_window.h"

#include <aygshell.h>

#include "engine/events/system_event_hub.h"
#include "engine/events/ui_thread_work.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/shell_context.h"
#include "foundation/system/display.h"
#include "program/commandline/instance_forwarding.h"
#include "program/kernel/kernel.h"

namespace {

bool classRegistered = false;
inline constexpr const char16_t* kShellDesktopClass = u"DesktopExplorerWindow";

}  // namespace

bool RegisterMainWindowClass(HINSTANCE instance) {
  if (classRegistered) return true;
  WNDCLASS windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = MainWndProc;
  windowClass.hInstance = instance;
  // The null brush and the answer to WM_ERASEBKGND both keep the background from being filled
  // before a paint, which would flicker.
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  windowClass.lpszClassName = kMainWindowClass;
  classRegistered = RegisterClass(&windowClass) != 0;
  return classRegistered;
}

// Clears only the flag and does not unregister the class with the system.
void ForgetMainWindowClass() { classRegistered = false; }

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    SetWindowLongPtr(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  if (message == WM_ERASEBKGND) return 1;
  auto* kernel = reinterpret_cast<Kernel*>(GetWindowLongPtr(window, GWL_USERDATA));
  if (kernel) return kernel->WindowProc(window, message, wParam, lParam);
  // Messages sent before WM_CREATE, such as WM_NCCREATE, find no Kernel yet and get the default
  // handling.
  return DefWindowProc(window, message, wParam, lParam);
}

void Kernel::CreateMainWindow(bool openingPaint) {
  if (!RegisterMainWindowClass(instance)) return;
  // The two paint flags are opposites and are set first, because CreateWindowEx already sends
  // messages to WindowProc before it returns.
  layoutOnNextPaint = !openingPaint;
  firstPaintPending = openingPaint;
  const bool floating = Settings().floatWindow;
  mainWindow = CreateWindowEx(0, className, floating ? kFloatingWindowTitle : u"",
                              floating ? kFloatingWindowStyle : kDesktopWindowStyle, 0, 0, GetScreenWidth(),
                              GetScreenHeight(), nullptr, nullptr, instance, this);
  if (!mainWindow) return;
  SetMainWindow(mainWindow);
  timer = SetTimer(mainWindow, kMainTimerId, kMainTimerMs, nullptr);
  HWND shellDesktop = FindWindow(kShellDesktopClass, nullptr);
  if (!firstCreation && GetForegroundWindow() != shellDesktop) {
    firstPaintPending = false;
    // The subscription is made once and kept, however often the window is created again.
    if (!activeApplicationSubscription)
      activeApplicationSubscription = SubscribeSystemEvent(
          kEventActiveApplication,
          std::make_unique<UiThreadFunctor>(std::make_unique<Functor<Kernel>>(this, &Kernel::OnActiveApplication)));
  } else {
    ShowWindow(mainWindow, SW_SHOW);
    SetForegroundWindow(mainWindow);
    UpdateTitle();
  }
  // Reached only after a successful creation, so a failed attempt still leaves the next one as the
  // first.
  firstCreation = false;
  RunPostedUiWork();
}
