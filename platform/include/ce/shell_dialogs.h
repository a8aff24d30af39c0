// The shell's calls that shape a program's windows: dialog initialisation, full-screen mode,
// the navigation bar text that the task bar shows, and the keys a window asks for.
#pragma once

#include "ce/window.h"

struct SHINITDLGINFO {
  DWORD dwMask;
  HWND hDlg;
  DWORD dwFlags;
};
using PSHINITDLGINFO = SHINITDLGINFO*;

inline constexpr DWORD SHIDIM_FLAGS = 0x0001;

inline constexpr DWORD SHIDIF_DONEBUTTON = 0x0001;
inline constexpr DWORD SHIDIF_SIZEDLG = 0x0002;
inline constexpr DWORD SHIDIF_SIZEDLGFULLSCREEN = 0x0004;
inline constexpr DWORD SHIDIF_SIPDOWN = 0x0008;
inline constexpr DWORD SHIDIF_FULLSCREENNOMENUBAR = 0x0010;

inline constexpr DWORD SHDB_SHOW = 0x0001;
inline constexpr DWORD SHDB_HIDE = 0x0002;

inline constexpr DWORD SHFS_SHOWTASKBAR = 0x0001;
inline constexpr DWORD SHFS_HIDETASKBAR = 0x0002;
inline constexpr DWORD SHFS_SHOWSIPBUTTON = 0x0004;
inline constexpr DWORD SHFS_HIDESIPBUTTON = 0x0008;
inline constexpr DWORD SHFS_SHOWSTARTICON = 0x0010;
inline constexpr DWORD SHFS_HIDESTARTICON = 0x0020;

extern "C" {
BOOL SHInitDialog(PSHINITDLGINFO info);
BOOL SHDoneButton(HWND hwnd, DWORD state);
BOOL SHFullScreen(HWND hwnd, DWORD state);
BOOL SHSetNavBarText(HWND hwnd, LPCWSTR text);
// With TRUE every key, the soft keys included, goes to the focus window as an ordinary key.
BOOL AllKeys(BOOL all);
BOOL SHInitExtraControls();
}

namespace ce::shell {
// Posted (registered by this name) to a task bar of another process with the SHFS_ bits in
// wParam and the asking process's id in lParam: the bar hides or shows itself, as a window of
// another process cannot be shown from here.
inline constexpr char16_t kTaskBarFullScreenMessage[] = u"ShellTaskBarFullScreen";
// Whether AllKeys(TRUE) is in force in this process.
bool AllKeysOn();
// What SHFullScreen last asked of the input panel button and the start icon: shown unless hidden.
bool SipButtonShown();
bool StartIconShown();
// Hides (SHFS_HIDETASKBAR in state) or shows the task bar, directly or through its message.
void ShowTaskBar(HWND bar, DWORD state);
}  // namespace ce::shell
