// Dialogs from templates (the "Dialog" window class), the dialog manager's calls and message boxes.
#pragma once

#include "ce/resources.h"
#include "ce/window.h"

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr DWORD ERROR_CONTROL_ID_NOT_FOUND = 1421;

// Dialog styles.
inline constexpr DWORD DS_ABSALIGN = 0x01;
inline constexpr DWORD DS_3DLOOK = 0x04;
// Says the template names a font: its point size and face name then follow the title, so a parser
// that misses this bit looks for the first item at the wrong offset.
inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_SETFOREGROUND = 0x200;
inline constexpr DWORD DS_CONTROL = 0x400;
inline constexpr DWORD DS_CENTER = 0x800;

// Standard ids.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
// A template stores ids in a WORD, where -1 becomes 0xFFFF. That widens to 65535, so cast before
// comparing the two.
inline constexpr int IDC_STATIC = -1;

// The dialog window's extra bytes.
inline constexpr int DWL_MSGRESULT = 0;
inline constexpr int DWL_DLGPROC = 4;
inline constexpr int DWL_USER = 8;
inline constexpr int DWLP_MSGRESULT = 0;
// The DWLP_ slots are as wide as LONG_PTR. With 4 bytes they lie at 0, 4 and 8, the same as the
// DWL_ set; with 8 bytes they lie at 0, 8 and 16, and offset 8 is then this slot, not the user
// value.
inline constexpr int DWLP_DLGPROC = static_cast<int>(sizeof(LONG_PTR));
inline constexpr int DWLP_USER = 2 * static_cast<int>(sizeof(LONG_PTR));
// Three slots take 12 bytes with a 4-byte LONG_PTR and 24 with an 8-byte one. A dialog class with
// extra bytes of its own must place them after these.
inline constexpr int DLGWINDOWEXTRA = 3 * static_cast<int>(sizeof(LONG_PTR));

// WM_GETDLGCODE answers.
inline constexpr UINT DLGC_WANTARROWS = 0x0001;
inline constexpr UINT DLGC_WANTTAB = 0x0002;
inline constexpr UINT DLGC_WANTALLKEYS = 0x0004;
// Shares its bit with DLGC_WANTALLKEYS, so an answer cannot tell the two apart.
inline constexpr UINT DLGC_WANTMESSAGE = 0x0004;
inline constexpr UINT DLGC_HASSETSEL = 0x0008;
inline constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr UINT DLGC_RADIOBUTTON = 0x0040;
inline constexpr UINT DLGC_WANTCHARS = 0x0080;
inline constexpr UINT DLGC_STATIC = 0x0100;
inline constexpr UINT DLGC_BUTTON = 0x2000;

// Dialog manager messages.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
// Comes in the high word of the DM_GETDEFID answer, with the id in the low word: IDOK gives
// 0x534B0001. Test the high word first, because an answer of 0 means there is no default id.
inline constexpr WORD DC_HASDEFID = 0x534B;

// The standard template's layout (2-byte packed): the header and each item, both followed by
// variable-length fields (see the dialog manager).
#pragma pack(push, 2)
struct DLGTEMPLATE {
  // Packing to 2 bytes keeps the header at 18 bytes; natural alignment would round it up to 20 and
  // misplace the fields that follow.
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
};
// Also 18 bytes when packed. Items start on 4-byte boundaries after the previous item's
// variable-length fields, so stepping by sizeof does not reach the next one.
struct DLGITEMTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
};
#pragma pack(pop)
using LPCDLGTEMPLATE = const DLGTEMPLATE*;

// Notification header of WM_NOTIFY.
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
using LPNMHDR = NMHDR*;

// Owner draw.
inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODT_STATIC = 5;
inline constexpr UINT ODA_DRAWENTIRE = 0x1;
inline constexpr UINT ODA_SELECT = 0x2;
inline constexpr UINT ODA_FOCUS = 0x4;
inline constexpr UINT ODS_SELECTED = 0x1;
inline constexpr UINT ODS_GRAYED = 0x2;
inline constexpr UINT ODS_DISABLED = 0x4;
inline constexpr UINT ODS_CHECKED = 0x8;
inline constexpr UINT ODS_FOCUS = 0x10;
struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
// Works in both directions: the sender identifies the item, and the owner answers by filling in
// itemWidth and itemHeight.
struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

// MessageBox.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
// The button sets are numbers, not flags: MB_OKCANCEL | MB_ABORTRETRYIGNORE is 3, which is
// MB_YESNOCANCEL. Mask before comparing: MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124, and
// the three masks split it into 0x4, 0x20 and 0x100.
inline constexpr UINT MB_TYPEMASK = 0x0000000F;
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x000000F0;
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_DEFMASK = 0x00000F00;
inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_SETFOREGROUND = 0x00010000;
inline constexpr UINT MB_TOPMOST = 0x00040000;

extern "C" {
INT_PTR DialogBoxParam(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParam(HINSTANCE module, LPCDLGTEMPLATE dialog, HWND parent, DLGPROC proc, LPARAM param);
HWND CreateDialogParam(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParam(HINSTANCE module, LPCDLGTEMPLATE dialog, HWND parent, DLGPROC proc, LPARAM param);
// The result becomes the return value of the modal DialogBox call. A modeless dialog is closed
// with DestroyWindow instead.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
// A modeless dialog needs this call in the message loop for its keyboard handling. After TRUE the
// message is already processed and must not be translated or dispatched again.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LONG GetDialogBaseUnits();

BOOL SetDlgItemText(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPWSTR buffer, int count);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed);
// A return of 0 may be a real value or a failed conversion; only the translated flag tells them
// apart.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
BOOL MessageBeep(UINT type);
}

// Macro-free helpers of the platform's names.
inline INT_PTR DialogBox(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC proc) {
  // With 0 as the parameter, WM_INITDIALOG arrives with an lParam of 0; use DialogBoxParam to hand
  // state to the dialog procedure.
  return DialogBoxParam(module, name, parent, proc, 0);
}
inline HWND CreateDialog(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC proc) {
  return CreateDialogParam(module, name, parent, proc, 0);
}
