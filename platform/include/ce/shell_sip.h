// The input panel: a small on-screen keyboard docked above the menu bar that types into the focus
// window. Raising or lowering it sends WM_SETTINGCHANGE (wParam SPI_SETSIPINFO) to the top-level
// windows, which fit themselves above it.
#pragma once

#include "ce/window.h"

struct SIPINFO {
  DWORD cbSize;
  DWORD fdwFlags;
  RECT rcVisibleDesktop;  // the work area less the panel while it is up
  RECT rcSipRect;         // where the panel is, in screen coordinates
  DWORD dwImDataSize;
  void* pvImData;
};

inline constexpr DWORD SIPF_OFF = 0x00000000;
inline constexpr DWORD SIPF_ON = 0x00000001;
inline constexpr DWORD SIPF_DOCKED = 0x00000002;
inline constexpr DWORD SIPF_LOCKED = 0x00000004;

inline constexpr UINT SPI_SETSIPINFO = 224;
inline constexpr UINT SPI_GETSIPINFO = 225;

enum SIPSTATE { SIP_UP = 0, SIP_DOWN, SIP_FORCEDOWN, SIP_UNCHANGED, SIP_INPUTDIALOG };

namespace ce::shell {
// The class of the shell's input-panel preference control that dialogs place among their items.
inline constexpr char16_t kSipPreferenceClass[] = u"SIPPREF";
}  // namespace ce::shell

extern "C" {
BOOL SipGetInfo(SIPINFO* info);
BOOL SipShowIM(DWORD flags);
BOOL SHSipPreference(HWND hwnd, SIPSTATE state);
}
