// SHInitDialog, SHDoneButton, SHFullScreen, SHSetNavBarText, AllKeys and SHInitExtraControls.
#include "ce/shell_dialogs.h"

#include <atomic>

#include "gwes/screen/display_config.h"
#include "windows.h"
#include "ce/shell_sip.h"
#include "shell/sip/input_panel.h"
#include "shell/taskbar/task_bar.h"

namespace ce::shell {
namespace {

std::atomic<bool> g_all_keys{false};
std::atomic<bool> g_sip_button{true};
std::atomic<bool> g_start_icon{true};

// The dialog spans the screen's width from below the task bar to above the menu bar, or to the
// screen's bottom when it has no menu bar.
void SizeToWorkArea(HWND dialog, bool over_menu_bar) {
  RECT work = gwes::WorkArea();
  if (over_menu_bar) work.bottom = GetSystemMetrics(SM_CYSCREEN);
  SetWindowPos(dialog, nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TellTaskBar() {
  static const UINT message = RegisterWindowMessage(kTaskBarTitleChangedMessage);
  if (HWND bar = FindWindow(kTaskBarClass, nullptr)) PostMessage(bar, message, 0, 0);
}

}  // namespace

void ShowTaskBar(HWND bar, DWORD state) {
  DWORD process = 0;
  GetWindowThreadProcessId(bar, &process);
  const DWORD asking = GetCurrentProcessId();
  if (process == asking) {
    ApplyTaskBarFullScreen(bar, state, asking);
    return;
  }
  static const UINT message = RegisterWindowMessage(kTaskBarFullScreenMessage);
  PostMessage(bar, message, state & (SHFS_HIDETASKBAR | SHFS_SHOWTASKBAR), static_cast<LPARAM>(asking));
}

bool AllKeysOn() { return g_all_keys.load(); }
bool SipButtonShown() { return g_sip_button.load(); }
bool StartIconShown() { return g_start_icon.load(); }

}  // namespace ce::shell

extern "C" {

BOOL SHInitDialog(PSHINITDLGINFO info) {
  if (!info || !IsWindow(info->hDlg)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ce::shell::RegisterSipPreferenceClass();
  if (!(info->dwMask & SHIDIM_FLAGS)) return TRUE;
  const DWORD flags = info->dwFlags;
  if (flags & (SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_FULLSCREENNOMENUBAR)) {
    ce::shell::SizeToWorkArea(info->hDlg, (flags & SHIDIF_FULLSCREENNOMENUBAR) != 0);
  }
  if (flags & SHIDIF_DONEBUTTON) SHDoneButton(info->hDlg, SHDB_SHOW);
  if (flags & SHIDIF_SIPDOWN) SipShowIM(SIPF_OFF);
  return TRUE;
}

// The button is the window's caption style: the task bar shows "ok" while a window with it is in
// front and sends it IDOK when tapped.
BOOL SHDoneButton(HWND hwnd, DWORD state) {
  if (!IsWindow(hwnd) || (state != SHDB_SHOW && state != SHDB_HIDE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  const DWORD wanted = state == SHDB_SHOW ? (style | WS_EX_CAPTIONOKBTN) : (style & ~WS_EX_CAPTIONOKBTN);
  if (wanted == style) return TRUE;
  SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(wanted));
  ce::shell::TellTaskBar();
  return TRUE;
}

BOOL SHFullScreen(HWND hwnd, DWORD state) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (state & (SHFS_HIDETASKBAR | SHFS_SHOWTASKBAR)) {
    if (HWND bar = FindWindow(ce::shell::kTaskBarClass, nullptr)) ce::shell::ShowTaskBar(bar, state);
  }
  if (state & SHFS_HIDESIPBUTTON) ce::shell::g_sip_button = false;
  if (state & SHFS_SHOWSIPBUTTON) ce::shell::g_sip_button = true;
  if (state & SHFS_HIDESTARTICON) ce::shell::g_start_icon = false;
  if (state & SHFS_SHOWSTARTICON) ce::shell::g_start_icon = true;
  return TRUE;
}

BOOL SHSetNavBarText(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!SetWindowText(hwnd, text ? text : u"")) return FALSE;
  ce::shell::TellTaskBar();
  return TRUE;
}

BOOL AllKeys(BOOL all) {
  ce::shell::g_all_keys = all != FALSE;
  return TRUE;
}

// Dialog templates name the shell's controls ("SIPPREF"): their classes exist before the dialog.
BOOL SHInitExtraControls() {
  ce::shell::RegisterSipPreferenceClass();
  return TRUE;
}

}  // extern "C"
