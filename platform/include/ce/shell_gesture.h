// The shell's gesture recogniser: after a stylus press it tells a hold from a tap.
#pragma once

#include "ce/dialog.h"
#include "ce/window.h"

struct SHRGINFO {
  DWORD cbSize;
  HWND hwndClient;
  POINT ptDown;  // client coordinates of the press
  DWORD dwFlags;
};
using PSHRGINFO = SHRGINFO*;

inline constexpr DWORD SHRG_RETURNCMD = 0x0001;
inline constexpr DWORD SHRG_NOTIFYPARENT = 0x0002;
inline constexpr DWORD SHRG_LONGDELAY = 0x0008;
inline constexpr DWORD SHRG_NOANIMATION = 0x0010;

inline constexpr DWORD GN_CONTEXTMENU = 1000;

// What SHRG_NOTIFYPARENT sends to the parent in a WM_NOTIFY.
struct NMRGINFO {
  NMHDR hdr;
  POINT ptAction;
  DWORD dwItemSpec;
};

namespace ce::shell {
// The stylus held this long within the tolerance is a hold; SHRG_LONGDELAY doubles it.
inline constexpr DWORD kGestureHoldMilliseconds = 500;
inline constexpr int kGestureToleranceAt96 = 5;
}  // namespace ce::shell

extern "C" {
// GN_CONTEXTMENU for a hold, 0 for a tap or a move. SHRG_NOTIFYPARENT sends the parent a
// WM_NOTIFY with GN_CONTEXTMENU as well.
DWORD SHRecognizeGesture(SHRGINFO* info);
}
