// The shell's menu bar: the band at the bottom of the screen whose two buttons are the soft keys.
// A bar is made for an owner window from a menu resource (its first two top-level items) or
// empty; a tap on a button, or F1 / F2 that a window passes on, sends the button's command to
// the owner, or opens the item's popup upward from the bar.
#pragma once

#include "ce/window.h"

struct SHMENUBARINFO {
  DWORD cbSize;
  HWND hwndParent;
  DWORD dwFlags;
  UINT nToolBarId;  // the menu resource's id
  HINSTANCE hInstRes;
  int nBmpId;
  int cBmpImages;
  HWND hwndMB;  // the bar, on return
  COLORREF clrBk;
};
using PSHMENUBARINFO = SHMENUBARINFO*;

inline constexpr DWORD SHCMBF_EMPTYBAR = 0x0001;
inline constexpr DWORD SHCMBF_HIDDEN = 0x0002;
inline constexpr DWORD SHCMBF_HIDESIPBUTTON = 0x0004;
inline constexpr DWORD SHCMBF_COLORBK = 0x0008;
inline constexpr DWORD SHCMBF_HMENU = 0x0010;

// What TB_GETBUTTONINFO and TB_SETBUTTONINFO read and write of a soft key.
struct TBBUTTONINFO {
  UINT cbSize;
  DWORD dwMask;
  int idCommand;
  int iImage;
  BYTE fsState;
  BYTE fsStyle;
  WORD cx;
  DWORD_PTR lParam;
  LPWSTR pszText;
  int cchText;
};
using LPTBBUTTONINFO = TBBUTTONINFO*;

inline constexpr DWORD TBIF_IMAGE = 0x00000001;
inline constexpr DWORD TBIF_TEXT = 0x00000002;
inline constexpr DWORD TBIF_STATE = 0x00000004;
inline constexpr DWORD TBIF_STYLE = 0x00000008;
inline constexpr DWORD TBIF_LPARAM = 0x00000010;
inline constexpr DWORD TBIF_COMMAND = 0x00000020;
inline constexpr DWORD TBIF_SIZE = 0x00000040;
inline constexpr DWORD TBIF_BYINDEX = 0x80000000;

inline constexpr BYTE TBSTATE_CHECKED = 0x01;
inline constexpr BYTE TBSTATE_PRESSED = 0x02;
inline constexpr BYTE TBSTATE_ENABLED = 0x04;
inline constexpr BYTE TBSTATE_HIDDEN = 0x08;

// wParam: the command (or the index with TBIF_BYINDEX); lParam: a TBBUTTONINFO. The get returns
// the button's index, -1 when there is none; the set returns non-zero on success.
inline constexpr UINT TB_GETBUTTONINFO = WM_USER + 63;
inline constexpr UINT TB_SETBUTTONINFO = WM_USER + 64;

extern "C" {
BOOL SHCreateMenuBar(SHMENUBARINFO* info);
// The menu bar of a window (or of the top-level window it belongs to); null when it has none.
HWND SHFindMenuBar(HWND hwnd);
}
