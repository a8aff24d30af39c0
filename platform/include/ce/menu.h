// Menus: building popup menus and tracking them.
#pragma once

#include "ce/types.h"

// Item flags (AppendMenu, InsertMenu, CheckMenuItem, EnableMenuItem).
inline constexpr UINT MF_BYCOMMAND = 0x0000;
// Text items, enabled and unchecked are the zero values, so they mean the absence of other bits
// and cannot be tested with a mask: an item is enabled when neither MF_GRAYED nor MF_DISABLED is
// set.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
// Decides how the `item` or `position` argument is read: with this bit it is a zero-based index,
// without it a command id.
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_DEFAULT = 0x1000;
inline constexpr UINT MF_RADIOCHECK = 0x0200;
// In a menu template: the last item of its level.
inline constexpr UINT MF_END = 0x0080;

// TrackPopupMenu flags.
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
// Left, top and horizontal are zero and apply when no other alignment bit is given. TPM_RIGHTALIGN
// | TPM_BOTTOMALIGN, 0x0028, puts the menu's bottom right corner at the point.
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_HORIZONTAL = 0x0000;
inline constexpr UINT TPM_VERTICAL = 0x0040;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
// The tracking call's BOOL then carries the chosen item's id, and 0 means nothing was chosen, so
// an item with id 0 cannot be told from a cancel.
inline constexpr UINT TPM_RETURNCMD = 0x0100;

// The caller sets cbSize to the size of the record before the call; rcExclude is in screen
// coordinates and is the area the menu should not cover.
struct TPMPARAMS {
  UINT cbSize;
  RECT rcExclude;
};
using LPTPMPARAMS = TPMPARAMS*;

extern "C" {
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
HMENU LoadMenu(HINSTANCE module, LPCWSTR name);
// With MF_POPUP, `id_or_popup` is the submenu's HMENU instead of a command id, and the submenu
// then belongs to this menu and is destroyed with it.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id_or_popup, LPCWSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id_or_popup, LPCWSTR text);
// Detaches a submenu without destroying it, so its handle stays usable; DeleteMenu destroys the
// submenu too.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
// An item that opens a submenu has no command id and gives 0xFFFFFFFF; GetSubMenu reaches it by
// position.
UINT GetMenuItemID(HMENU menu, int position);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
BOOL EndMenu();
}
