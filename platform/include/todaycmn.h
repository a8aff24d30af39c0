// The Today screen's item interface: the record a host hands to an item library, the colours and
// the background a hosted item asks of its host, and the messages a host sends to the item's
// window. An item library exports, by ordinal, 240 (make the item's window) and 241 (its options
// dialog, which hosts only test for). Items run inside the host's process: the record holds
// handles and is never stored or sent across processes, so its size is our own.
#pragma once

#include "windows.h"

inline constexpr int MAX_ITEMNAME = 32;

enum TODAYLISTITEMTYPE {
  tlitOwnerInfo = 0,
  tlitAppointments = 1,
  tlitMail = 2,
  tlitTasks = 3,
  tlitCustom = 4,
  tlitNil = 5,
};

struct TODAYLISTITEM {
  WCHAR szName[MAX_ITEMNAME];  // the item's key name under "Software\Microsoft\Today\Items"
  TODAYLISTITEMTYPE tlit;
  DWORD dwOrder;
  DWORD cyp;        // the item's height in pixels, set by the item
  BOOL fEnabled;
  BOOL fOptions;    // the library has an options dialog (ordinal 241)
  DWORD grfFlags;
  WCHAR szDLLPath[MAX_PATH];
  HINSTANCE hinstDLL;
  HWND hwndCustom;  // the item's window, made by ordinal 240
  BOOL fSizeOnDraw;
  BYTE* prgbCachedData;
  DWORD cbCachedData;
};

// Ordinal 240: makes the item's window as a child of `parent`; null when the item shows nothing.
using PFNCUSTOMINITIALIZEITEM = HWND (*)(TODAYLISTITEM* item, HWND parent);
inline constexpr WORD kTodayInitializeItemOrdinal = 240;
inline constexpr WORD kTodayOptionsDialogOrdinal = 241;

// TODAYM_DRAWWATERMARK's lParam: paint the host's background of `rc` (in `hwnd`'s coordinates)
// into `hdc`.
struct TODAYDRAWWATERMARKINFO {
  HDC hdc;
  RECT rc;
  HWND hwnd;
};

// Asked by the item of its parent (the host's window).
inline constexpr UINT TODAYM_GETCOLOR = WM_USER + 100;        // wParam a TODAYCOLOR_ id; the colour
inline constexpr UINT TODAYM_DRAWWATERMARK = WM_USER + 101;   // lParam TODAYDRAWWATERMARKINFO*

inline constexpr WPARAM TODAYCOLOR_TEXT = 0x10000004;
inline constexpr WPARAM TODAYCOLOR_HIGHLIGHT = 0x10000022;
inline constexpr WPARAM TODAYCOLOR_HIGHLIGHTEDTEXT = 0x10000023;

// Sent by the host to the item's window.
// wParam the item's TODAYLISTITEM*; nonzero when the item changed (its height may be new).
inline constexpr UINT WM_TODAYCUSTOM_QUERYREFRESHCACHE = WM_USER + 243;
// wParam the key that brought the selection in.
inline constexpr UINT WM_TODAYCUSTOM_RECEIVEDSELECTION = WM_USER + 244;
inline constexpr UINT WM_TODAYCUSTOM_LOSTSELECTION = WM_USER + 245;
// wParam the arrow key; nonzero when the item keeps the selection.
inline constexpr UINT WM_TODAYCUSTOM_USERNAVIGATION = WM_USER + 246;
// wParam the action key (VK_RETURN).
inline constexpr UINT WM_TODAYCUSTOM_ACTION = WM_USER + 247;
