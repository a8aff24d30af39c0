// "QZTGRIDEX": a scrolling single-column list of rows, each an icon from an image list and one
// line of text, with a selection, keys, taps, an optional hold, and notifications to the parent.
// Rows are held by the control or, in owner-data mode, asked of the parent as they are painted.
#pragma once

#include <cstdint>

#include <windows.h>

inline constexpr WCHAR kGridExClass[] = u"QZTGRIDEX";

inline constexpr UINT GEM_SETVIEW = WM_USER + 101;
inline constexpr UINT GEM_SETCOLORS = WM_USER + 102;
inline constexpr UINT GEM_SETCOUNT = WM_USER + 103;
inline constexpr UINT GEM_ADDITEM = WM_USER + 104;
inline constexpr UINT GEM_DELETEITEM = WM_USER + 105;
inline constexpr UINT GEM_CLEAR = WM_USER + 106;
inline constexpr UINT GEM_SETSEL = WM_USER + 108;
inline constexpr UINT GEM_GETSEL = WM_USER + 109;
inline constexpr UINT GEM_GETTEXTLEN = WM_USER + 110;
inline constexpr UINT GEM_GETTEXT = WM_USER + 111;
inline constexpr UINT GEM_SETIMAGELIST = WM_USER + 112;
inline constexpr UINT GEM_GETIMAGELIST = WM_USER + 113;
inline constexpr UINT GEM_ADDBITMAP = WM_USER + 114;
inline constexpr UINT GEM_SETCOLUMNS = WM_USER + 115;
inline constexpr UINT GEM_SETHOLDMODE = WM_USER + 116;

// Sent to the parent: wParam the row, lParam a GridExRequest to fill in.
inline constexpr UINT GEM_GETITEMDATA = WM_APP + 100;

// WM_COMMAND codes to the parent (high word; the low word is the control's id).
inline constexpr WORD GEN_SELCHANGE = 100;
inline constexpr WORD GEN_ACTIVATE = 101;
inline constexpr WORD GEN_CONTEXTMENU = 1000;

inline constexpr int kGridExTextCapacity = 256;

// The data request record, also the add-item record: 256 UTF-16 units of text (terminated),
// then the image index at byte 512 (-1 = none).
struct GridExRequest {
  WCHAR text[kGridExTextCapacity];
  std::int32_t image;
};
static_assert(offsetof(GridExRequest, image) == 512);

bool RegisterGridExClass(HINSTANCE instance);
LRESULT GridExWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
