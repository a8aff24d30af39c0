// Shell notifications: a program adds a notification (title and HTML text) for its sink window;
// the shell shows it in a bubble above the menu bar (or its icon in the task bar's tray), tells the sink what the user did with it
// (WM_NOTIFY with an NMSHN record), and keeps the broker's "System\State\Shell\Notifications\Active"
// value "CLSID" naming the class of the newest active notification.
#pragma once

#include "ce/com.h"
#include "ce/dialog.h"
#include "ce/window.h"

// No notification of that class and id is active.
inline constexpr DWORD ERROR_NOT_FOUND = 1168;

enum SHNP { SHNP_INFORM = 0x1B1, SHNP_ICONIC = 0 };

struct SOFTKEYNOTIFY {
  LPCWSTR pszTitle;
  DWORD skc;
};

struct SHNOTIFICATIONDATA {
  DWORD cbStruct;
  DWORD dwID;
  SHNP npPriority;
  DWORD csDuration;  // seconds the bubble stays up; 0 and INFINITE keep it
  HICON hicon;
  DWORD grfFlags;
  CLSID clsid;
  HWND hwndSink;
  LPCWSTR pszHTML;
  LPCWSTR pszTitle;
  LPARAM lParam;
  SOFTKEYNOTIFY rgskn[2];
  LPCWSTR pszTodaySK;
  LPCWSTR pszTodayExec;
};
using PSHNOTIFICATIONDATA = SHNOTIFICATIONDATA*;

// What SHNotificationUpdate changes.
inline constexpr DWORD SHNUM_PRIORITY = 0x0001;
inline constexpr DWORD SHNUM_DURATION = 0x0002;
inline constexpr DWORD SHNUM_ICON = 0x0004;
inline constexpr DWORD SHNUM_HTML = 0x0008;
inline constexpr DWORD SHNUM_TITLE = 0x0010;

// Straight to the task bar's tray: no bubble, the icon in the bar; a tap on it tells the sink
// SHNN_SHOW.
inline constexpr DWORD SHNF_STRAIGHTTOTRAY = 0x0001;
inline constexpr DWORD SHNF_CRITICAL = 0x0002;
inline constexpr DWORD SHNF_FORCEMESSAGE = 0x0008;
inline constexpr DWORD SHNF_DISPLAYON = 0x0010;
inline constexpr DWORD SHNF_SILENT = 0x0020;

// WM_NOTIFY codes the sink gets (hdr.idFrom is the notification's id).
inline constexpr UINT SHNN_FIRST = static_cast<UINT>(-1000);
inline constexpr UINT SHNN_LINKSEL = SHNN_FIRST;
inline constexpr UINT SHNN_DISMISS = SHNN_FIRST - 1;
inline constexpr UINT SHNN_SHOW = SHNN_FIRST - 2;
inline constexpr UINT SHNN_ACTIVATE = SHNN_FIRST - 4;

struct NMSHN {
  NMHDR hdr;
  LPARAM lParam;  // the notification's
  DWORD dwReturn;
  union {
    LPCWSTR pszLink;
    BOOL fTimeout;
    POINT pt;
  };
};

extern "C" {
// ERROR_ALREADY_EXISTS when a notification of that class and id is already active.
LRESULT SHNotificationAdd(SHNOTIFICATIONDATA* data);
LRESULT SHNotificationUpdate(DWORD mask, SHNOTIFICATIONDATA* data);
LRESULT SHNotificationRemove(const CLSID* clsid, DWORD id);
// Fills data (its cbStruct set by the caller) except the strings, which stay the shell's.
LRESULT SHNotificationGetData(const CLSID* clsid, DWORD id, SHNOTIFICATIONDATA* data);
}

namespace ce::shell {
// The active notifications of this process, newest last, and whether a bubble shows one.
int ActiveNotificationCount();
HWND NotificationBubble();
}  // namespace ce::shell
