// SipGetInfo, SipShowIM and SHSipPreference.
#include <vector>

#include "ce/shell_sip.h"
#include "gwes/screen/display_config.h"
#include "shell/sip/input_panel.h"
#include "windows.h"

namespace ce::shell {
namespace {

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM lp) {
  reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
  return TRUE;
}

// Every top-level window hears that the panel moved, so it can fit itself above it.
void AnnounceChange(HWND panel) {
  // The handles are gathered first, so a receiver that creates, moves or destroys windows does so
  // after the enumeration has ended.
  std::vector<HWND> windows;
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
  for (HWND hwnd : windows) {
    if (hwnd != panel) SendMessage(hwnd, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
  }
}

}  // namespace
}  // namespace ce::shell

extern "C" {

BOOL SipGetInfo(SIPINFO* info) {
  // A larger cbSize passes; a null pointer or a smaller record is refused before anything is
  // written to it.
  if (!info || info->cbSize < sizeof(SIPINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ce::shell::RegisterSipPreferenceClass();
  const bool shown = ce::shell::InputPanelShown();
  info->fdwFlags = SIPF_DOCKED | (shown ? SIPF_ON : SIPF_OFF);
  info->rcSipRect = ce::shell::InputPanelRect();
  info->rcVisibleDesktop = ce::gwes::WorkArea();
  // With a work area ending at 800 and a panel top at 640 the visible desktop ends at 640; while
  // the panel is hidden it stays at 800.
  if (shown) info->rcVisibleDesktop.bottom = info->rcSipRect.top;
  info->dwImDataSize = 0;
  return TRUE;
}

BOOL SipShowIM(DWORD flags) {
  const bool raise = (flags & SIPF_ON) != 0;
  // Only SIPF_ON is tested, so flags with both bits raise. Asking for the present state succeeds
  // without an announcement.
  if (raise == ce::shell::InputPanelShown()) return TRUE;
  HWND panel = ce::shell::InputPanel();
  if (!panel) return FALSE;
  if (raise) {
    const RECT rect = ce::shell::InputPanelRect();
    SetWindowPos(panel, HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
  } else {
    ShowWindow(panel, SW_HIDE);
  }
  // Announced after the panel has changed, so a receiver that calls SipGetInfo reads the new
  // state.
  ce::shell::AnnounceChange(panel);
  return TRUE;
}

BOOL SHSipPreference(HWND hwnd, SIPSTATE state) {
  // A null window is accepted; the state alone decides what happens.
  if (hwnd && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  switch (state) {
    case SIP_UP:
    case SIP_INPUTDIALOG:
      return SipShowIM(SIPF_ON);
    case SIP_DOWN:
    case SIP_FORCEDOWN:
      return SipShowIM(SIPF_OFF);
    case SIP_UNCHANGED:
      return TRUE;
  }
  return FALSE;
}

}  // extern "C"
