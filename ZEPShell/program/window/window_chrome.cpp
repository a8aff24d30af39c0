/*
 * Controls what surrounds the main window: the soft key bar, the taskbar, the navigation bar's
 * title and the lock on the hardware keys. SetSoftKeys records softKeysShown, which
 * SetTaskbarShown reads later to work out the window's height, so the two share one idea of where
 * the window ends. State is recorded even while there is no main window, and the window calls are
 * then skipped.
 */
#include <aygshell.h>

#include "engine/events/state_queries.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/shell_context.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/registry/registry.h"
#include "foundation/system/display.h"
#include "program/kernel/kernel.h"

namespace {

// Height before scaling; the users pass it through ScalePixels with the vertical dpi.
inline constexpr int kSoftKeyBand = 52;

void SetButtonText(HWND bar, int command, const std::u16string& text) {
  // pszText is a pointer to writable text, so the button gets a local copy, which lives until
  // SendMessage has returned.
  std::u16string copy = text;
  TBBUTTONINFO info{};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_TEXT;
  info.pszText = copy.data();
  info.cchText = static_cast<int>(copy.size());
  SendMessage(bar, TB_SETBUTTONINFO, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&info));
}

int WindowTop(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect.top;
}

void ResizeHeight(HWND window, int height) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // SWP_NOMOVE makes the two zeros for the position count for nothing, so only the height changes.
  SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, height, SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace

void Kernel::SetSoftKeys(bool show, const std::u16string& left, const std::u16string& right) {
  softKeysShown = show;
  const ScreenMetrics& metrics = GetScreenMetrics();
  // Creating the bar can send messages back to the main window, and its handlers call SetSoftKeys
  // again while menuBar is still null. creatingMenuBar keeps such a call from creating a second
  // bar.
  if (show && !menuBar && mainWindow && !creatingMenuBar) {
    creatingMenuBar = true;
    SHMENUBARINFO info{};
    info.cbSize = sizeof info;
    info.hwndParent = mainWindow;
    info.dwFlags = SHCMBF_HMENU;
    info.nToolBarId = kSoftKeyMenuId;
    info.hInstRes = instance;
    if (SHCreateMenuBar(&info)) menuBar = info.hwndMB;
    creatingMenuBar = false;
    // The top cancels out, so the bottom edge lies at screen height minus band plus workAreaTop.
    // SetTaskbarShown reaches the same edge while the soft keys are shown; changing one formula
    // alone makes the window jump between the two calls.
    ResizeHeight(mainWindow, GetScreenHeight() - foundation::ScalePixels(kSoftKeyBand, metrics.dpiY) +
                                 metrics.workAreaTop - WindowTop(mainWindow));
  }
  if (!show && menuBar) {
    DestroyWindow(menuBar);
    menuBar = nullptr;
    if (mainWindow) ResizeHeight(mainWindow, GetScreenHeight() - WindowTop(mainWindow));
  }
  // During a notification or reminder the stored left label is kept, while the bar's button below
  // still gets the text passed in.
  if (!HasActiveNotification() && !HasActiveReminder()) leftLabel = left;
  rightLabel = right;
  if (menuBar) {
    SetButtonText(menuBar, kLeftSoftKeyCommand, left);
    SetButtonText(menuBar, kRightSoftKeyCommand, right);
  }
  Sleep(0);
  if (mainWindow) SHFullScreen(mainWindow, SHFS_HIDESIPBUTTON);
}

void Kernel::SetTaskbarShown(bool show) {
  // An unchanged state returns before any window call, so repeated requests do not move or repaint
  // the window.
  if (show == taskBarShown) return;
  taskBarShown = show;
  if (!mainWindow) return;
  const ScreenMetrics& metrics = GetScreenMetrics();
  const int top = show ? metrics.workAreaTop : 0;
  const int band = softKeysShown ? foundation::ScalePixels(kSoftKeyBand, metrics.dpiY) - metrics.workAreaTop : 0;
  MoveWindow(mainWindow, 0, top, GetScreenWidth(), GetScreenHeight() - band - top, TRUE);
  SHFullScreen(mainWindow, show ? SHFS_SHOWTASKBAR : SHFS_HIDETASKBAR);
  if (show) SHFullScreen(mainWindow, SHFS_SHOWSTARTICON);
  SHFullScreen(mainWindow, SHFS_HIDESIPBUTTON);
}

void Kernel::SetKeyLock(bool lock) {
  if (lock == keyLock) return;
  keyLock = lock;
  AllKeys(lock);
}

void Kernel::UpdateTitle() {
  if (!mainWindow) return;
  std::u16string title = u"Start";
  if (Settings().showCarrier) {
    CRegistry phone;
    phone.root = HKEY_LOCAL_MACHINE;
    // Stands when the phone key does not open; the same text is the default when the key opens
    // without an operator name.
    title = u"No Carrier";
    if (phone.Open(u"System\\State\\Phone")) phone.ReadStringDef(u"Current Operator Name", title, u"No Carrier");
  }
  SHSetNavBarText(mainWindow, title.c_str());
}
