// The control-panel applet interface. An applet library ("\Windows\*.cpl") exports, with C
// linkage, the one entry "CPlApplet"; the control panel host and the pickers that list applets
// talk to it through the messages below, one library at a time:
//
//   CPL_INIT        once after loading; zero refuses
//   CPL_GETCOUNT    the number of applets the library holds
//   CPL_NEWINQUIRE  lParam1 the applet index, lParam2 a NEWCPLINFO whose dwSize the caller set;
//                   the applet fills it (name, description, icon owned by the caller)
//   CPL_DBLCLK      lParam1 the applet index, lParam2 its lData: open the applet
//   CPL_STOP        lParam1 the applet index, lParam2 its lData: before CPL_EXIT
//   CPL_EXIT        once before the library is freed
#pragma once

#include "ce/types.h"

inline constexpr UINT CPL_INIT = 1;
inline constexpr UINT CPL_GETCOUNT = 2;
inline constexpr UINT CPL_INQUIRE = 3;
inline constexpr UINT CPL_SELECT = 4;
inline constexpr UINT CPL_DBLCLK = 5;
inline constexpr UINT CPL_STOP = 6;
inline constexpr UINT CPL_EXIT = 7;
inline constexpr UINT CPL_NEWINQUIRE = 8;

// The device's record was 468 bytes with its 32-bit icon handle; here the handle is a pointer,
// which makes the record 472 bytes. Callers set dwSize to sizeof(NEWCPLINFO) and trust an
// inquiry only when the applet left that value.
struct NEWCPLINFO {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHelpContext;
  LONG lData;
  HICON hIcon;
  WCHAR szName[32];
  WCHAR szInfo[64];
  WCHAR szHelpFile[128];
};
using LPNEWCPLINFO = NEWCPLINFO*;

// The entry's type and its exported name.
using APPLET_PROC = LONG (*)(HWND window, UINT message, LPARAM lParam1, LPARAM lParam2);
inline constexpr WCHAR kCplAppletEntry[] = u"CPlApplet";
