/*
 * Routes the main window's messages to the kernel, the page manager and the system event code.
 * WindowProc handles fixed message numbers in its switch and passes the rest to
 * OnRegisteredMessage; what neither finishes goes on to DefWindowProc. Pen input is offered to the
 * page first and tried as a tap or hold only when the page declines, with pageTookPen carrying
 * that answer from pen down to pen up. keyLock is checked at each key and command entry, so a
 * locked device ignores keys and soft key commands alike.
 */
#include <aygshell.h>
#include <pimstore.h>

#include <cstdint>

#include "engine/events/state_queries.h"
#include "engine/events/system_event_hub.h"
#include "engine/events/ui_thread_work.h"
#include "engine/pages/page_manager.h"
#include "engine/plugins/plugin_host.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/shell_context.h"
#include "engine/tabbar/tab_bar.h"
#include "engine/wallpaper/wallpaper_engine.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/system/display.h"
#include "info/pim/pim_caches.h"
#include "info/weather/weather_store.h"
#include "program/commandline/command_options.h"
#include "program/commandline/copy_data_text.h"
#include "program/kernel/display_access.h"
#include "program/kernel/kernel.h"
#include "program/kernel/page_host.h"
#include "program/kernel/registered_messages.h"
#include "program/window/main_window.h"
#include "program/window/speed_dial.h"
#include "engine/shell/title_bar_item.h"
#include "program/window/window_helpers.h"

namespace {

inline constexpr WPARAM kPluginSettingChange = 0xF2;
inline constexpr UINT kPimFirstNotification = 0x8100;
inline constexpr UINT kPimLastNotification = 0x8107;

// Pocket Outlook's item notifications: created, deleted and changed, locally and remotely.
bool IsPimItemNotification(UINT message) {
  // Each range test relies on the created, deleted and changed messages of its group having
  // consecutive numbers.
  return (message >= PIM_ITEM_CREATED_LOCAL && message <= PIM_ITEM_CHANGED_LOCAL) ||
         (message >= PIM_ITEM_CREATED_REMOTE && message <= PIM_ITEM_CHANGED_REMOTE);
}

// Set and used up within one OnActivate call: it marks an activation that came from another window
// of this process.
bool activatedFromOwnWindow = false;

// The cast to short keeps the sign. With the pen captured, a position left of or above the window
// is negative: 0xFFFB must read as -5, not 65531.
int LowX(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int HighY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

// The four arrow keys have consecutive codes, left, up, right, down, from 0x25 to 0x28.
bool IsArrowKey(WPARAM key) { return key >= VK_LEFT && key <= VK_DOWN; }

}  // namespace

// Compares by if because the message numbers are read from a struct at run time and cannot be case
// labels. The result counts only when handled comes back true; otherwise WindowProc goes on to
// DefWindowProc.
LRESULT Kernel::OnRegisteredMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
  const RegisteredMessages& registered = GetRegisteredMessages();
  handled = true;
  if (message == registered.commandLine) {
    if (pageManager && wParam == kCommandNextPage) pageManager->GoToNextPage();
    if (pageManager && wParam == kCommandPreviousPage) pageManager->GoToPreviousPage();
    // The page change is done, yet the message is reported as unhandled so that DefWindowProc
    // still sees it.
    handled = false;
    return 0;
  }
  if (message == registered.reloadConfig) {
    RequestReload();
    return 1;
  }
  if (message == registered.reorient) {
    SetDisplayOrientation(static_cast<int>(wParam));
    return 1;
  }
  if (message == registered.pageMenu) {
    if (pageManager) pageManager->ShowPageMenu();
    return 1;
  }
  if (message == registered.authorMenu) {
    if (pageManager) pageManager->ShowAuthorMenu();
    return 1;
  }
  if (message == registered.quit) {
    RequestQuit();
    // Posted, not sent, so the window closes only after this message has been answered.
    PostMessage(mainWindow, WM_CLOSE, 0, 0);
    return 0;
  }
  if (message == registered.weatherFinish) {
    ReloadWeather();
    return 0;
  }
  handled = false;
  return 0;
}

LRESULT Kernel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SubscribeListeners();
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      break;
    case WM_SIZE:
      OnSize(LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_ACTIVATE:
      OnActivate(wParam, lParam);
      break;
    case WM_PAINT:
      OnPaint();
      // Returns without DefWindowProc, since OnPaint has already dealt with the update region.
      return 0;
    case WM_CLOSE:
      if (pageManager) pageManager->UnloadInactivePages();
      if (menuBar) DestroyWindow(menuBar);
      menuBar = nullptr;
      // Cleared before DestroyWindow, because destruction sends further messages through this
      // procedure and their handlers test mainWindow before using it. The local window parameter
      // still holds the handle to destroy.
      mainWindow = nullptr;
      SetMainWindow(nullptr);
      DestroyWindow(window);
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam == kPluginSettingChange) {
        ReapplyWallpaper();
        NotifyPluginsSettingChange();
      }
      if (wParam == kPluginSettingChange && pageManager) pageManager->ReleaseSurfaces();
      SetSoftKeys(softKeysShown, std::u16string(leftLabel), std::u16string(rightLabel));
      break;
    case WM_WINDOWPOSCHANGED:
      // A window in the background leaves the taskbar and input button as the foreground program
      // has them.
      if (GetForegroundWindow() == window) {
        SHFullScreen(window, SHFS_HIDESIPBUTTON);
        SHFullScreen(window, taskBarShown ? SHFS_SHOWTASKBAR : SHFS_HIDETASKBAR);
      }
      break;
    case WM_COPYDATA:
      return OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      OnKeyDown(wParam, lParam);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // While locked, key releases are swallowed here and do not reach DefWindowProc either.
      if (keyLock) return 0;
      if (wParam == VK_RETURN && pageManager) pageManager->ActivateSelected();
      // The hardware soft keys are turned into the commands that the bar's buttons send, so both
      // take the WM_COMMAND path and its lock check.
      if (wParam == VK_F1) PostMessage(window, WM_COMMAND, kLeftSoftKeyCommand, 0);
      if (wParam == VK_F2) PostMessage(window, WM_COMMAND, kRightSoftKeyCommand, 0);
      return 0;
    case WM_COMMAND:
      if (keyLock) break;
      if (LOWORD(wParam) == kLeftSoftKeyCommand) OnLeftSoftKey();
      if (LOWORD(wParam) == kRightSoftKeyCommand && pageManager) pageManager->RunRightSoftKeyScript();
      break;
    case WM_TIMER:
      if (wParam == kMainTimerId && Settings().automaticallyUpdateWeather) CheckWeatherUpdate(false);
      // The weather check runs on each main timer tick if the setting allows it, but the memory
      // status is refreshed only while this window is in front.
      if (wParam == kMainTimerId && GetForegroundWindow() == window) RefreshMemoryStatus();
      break;
    case WM_MOUSEMOVE:
      if (pageManager) pageManager->OnStylusMove(LowX(lParam), HighY(lParam));
      break;
    case WM_LBUTTONDOWN:
      // With the capture held, a pen lifted outside the window still delivers its WM_LBUTTONUP
      // here.
      SetCapture(window);
      OnStylusDown(LowX(lParam), HighY(lParam));
      return 0;
    case WM_LBUTTONUP:
      ReleaseCapture();
      if (pageManager) {
        pageManager->OnStylusUp(LowX(lParam), HighY(lParam));
        // Only for a pen the page took; in the other case OnStylusDown has already ended the
        // gesture, and a second end would be reported for one tap.
        if (pageTookPen) pageManager->OnGestureEnd(LowX(lParam), HighY(lParam));
      }
      return 0;
    case WM_HIBERNATE:
      if (pageManager) pageManager->UnloadInactivePages();
      break;
    case kDeleteRequestMessage:
      if (pageManager) pageManager->OnDeleteRequest(wParam, lParam);
      return 0;
    case kSoftKeyRefreshMessage:
      SetSoftKeys(softKeysShown, std::u16string(leftLabel), std::u16string(rightLabel));
      EnsureDisplayPresent();
      break;
    case kKeyLockMessage:
      // Unlike SetKeyLock, this applies the lock even when the state is unchanged.
      AllKeys(wParam != 0);
      keyLock = wParam != 0;
      break;
    case kFireEventMessage:
      FireSystemEvent(static_cast<int>(lParam));
      break;
    case kRunUiWorkMessage:
      RunPostedUiWork();
      return 0;
    default: {
      if (IsPimItemNotification(message)) {
        PimOnItemNotification(static_cast<std::int32_t>(wParam), message);
        return 0;
      }
      // What is left of this range after the item notifications goes to DefWindowProc without a
      // look at the registered messages.
      if (message >= kPimFirstNotification && message <= kPimLastNotification) break;
      bool handled = false;
      const LRESULT result = OnRegisteredMessage(message, wParam, lParam, handled);
      if (handled) return result;
      break;
    }
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Arrow keys return after the page manager's turn, so they never reach the speed dial, even when
// there is no page manager.
void Kernel::OnKeyDown(WPARAM key, LPARAM lParam) {
  if (keyLock) return;
  if (IsArrowKey(key)) {
    if (pageManager) pageManager->OnDpad(static_cast<int>(key));
    return;
  }
  if (Settings().speedDial && IsSpeedDialKey(key)) SpeedDial(key, lParam);
}

// Losing activation releases the hardware keys for other programs; gaining it takes them back if
// keyLock is set, then restores title, memory status and taskbar. Last comes the choice of page.
void Kernel::OnActivate(WPARAM wParam, LPARAM lParam) {
  HWND other = reinterpret_cast<HWND>(lParam);
  if (LOWORD(wParam) == WA_INACTIVE) {
    AllKeys(FALSE);
    HWND foreground = GetForegroundWindow();
    if (foreground && ClassNameIs(foreground, u"Morvix_Popup_Menu", 50)) SHFullScreen(foreground, SHFS_HIDESIPBUTTON);
    return;
  }
  if (other) {
    DWORD owner = 0;
    GetWindowThreadProcessId(other, &owner);
    if (owner == GetCurrentProcessId()) activatedFromOwnWindow = true;
  }
  if (mainWindow) {
    EnsureDisplayPresent();
    AllKeys(keyLock);
  }
  UpdateTitle();
  RefreshMemoryStatus();
  if (mainWindow) {
    SHFullScreen(mainWindow, taskBarShown ? SHFS_SHOWTASKBAR : SHFS_HIDETASKBAR);
    SHFullScreen(mainWindow, SHFS_HIDESIPBUTTON | SHFS_SHOWSTARTICON);
  }
  // Coming back from one of the program's own windows keeps the current page; returnOnActivate
  // leads to the first page only after an activation from elsewhere or with no other window given.
  if (activatedFromOwnWindow) {
    activatedFromOwnWindow = false;
  } else if (Settings().returnOnActivate && pageManager) {
    pageManager->GoToPageByName(pageManager->FirstPageName(), 0, true, false);
  }
}

// SHRecognizeGesture waits until it can tell a tap from a hold, so a pen the page declines is
// finished inside this call: OnHold or OnPress, then OnGestureEnd.
void Kernel::OnStylusDown(int x, int y) {
  if (pageManager && pageManager->OnStylusDown(x, y)) {
    pageTookPen = true;
    return;
  }
  pageTookPen = false;
  SHRGINFO gesture{};
  gesture.cbSize = sizeof gesture;
  gesture.hwndClient = mainWindow;
  gesture.ptDown.x = x;
  gesture.ptDown.y = y;
  gesture.dwFlags = SHRG_RETURNCMD | SHRG_NOANIMATION;
  const DWORD answer = SHRecognizeGesture(&gesture);
  // Tested only after the recognizer has run, so the gesture is still recognized when there are no
  // pages.
  if (!pageManager) return;
  if (answer == GN_CONTEXTMENU) {
    pageManager->OnHold(x, y);
  } else {
    pageManager->OnPress(x, y);
  }
  pageManager->OnGestureEnd(x, y);
}

// Answers 1 in every case, also for a null record, an unknown command or no page manager, so the
// sender cannot tell from it whether anything was done.
LRESULT Kernel::OnCopyData(const COPYDATASTRUCT* record) {
  if (!record || !pageManager) return 1;
  const std::u16string text = ReadCopyDataText(record);
  switch (record->dwData) {
    case kCopyGoToPage:
      pageManager->GoToPageByName(text, 1, true, true);
      break;
    case kCopyShowDock:
    case kCopyHideDock:
    case kCopyToggleDock: {
      const DockEffectSpec spec = ParseDockEffectSpec(text, GetScreenMetrics().dpiX);
      pageManager->ApplyDockCommand(static_cast<int>(record->dwData), spec.name, spec.effect, spec.steps);
      break;
    }
    default:
      break;
  }
  return 1;
}

// Without a notification or reminder the theme's script runs. With one, the key opens it by
// imitating a tap on the taskbar's notification icon, and does nothing if the taskbar or icon is
// not found.
void Kernel::OnLeftSoftKey() {
  if (!HasActiveNotification() && !HasActiveReminder()) {
    if (pageManager) pageManager->RunLeftSoftKeyScript();
    return;
  }
  HWND taskBar = FindWindow(u"HHTaskbar", nullptr);
  RECT icon{};
  if (!taskBar || !GetTitleBarItemRect(kNotificationIconItem, icon)) return;
  const ScreenMetrics& metrics = GetScreenMetrics();
  // A point just inside the icon. Where scaling leaves the numbers as they are, an icon starting
  // at 100 is tapped at (105, 13).
  const int x = icon.left + foundation::ScalePixels(5, metrics.dpiX);
  const int y = foundation::ScalePixels(13, metrics.dpiY);
  PostMessage(taskBar, WM_LBUTTONDOWN, 1, MAKELPARAM(x, y));
  PostMessage(taskBar, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
