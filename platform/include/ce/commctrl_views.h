// Image lists, the list view and the tree view of the common controls, and InitCommonControls.
#pragma once

#include "ce/types.h"
#include "ce/dialog.h"
#include "ce/window_messages.h"

// InitCommonControls.
struct INITCOMMONCONTROLSEX {
  // By the Win32 convention the caller sets this to sizeof(INITCOMMONCONTROLSEX) before the call,
  // so the size tells the callee which layout it was given.
  DWORD dwSize;
  DWORD dwICC;
};
using LPINITCOMMONCONTROLSEX = INITCOMMONCONTROLSEX*;
inline constexpr DWORD ICC_LISTVIEW_CLASSES = 0x0001;
inline constexpr DWORD ICC_TREEVIEW_CLASSES = 0x0002;
inline constexpr DWORD ICC_BAR_CLASSES = 0x0004;
inline constexpr DWORD ICC_TAB_CLASSES = 0x0008;
inline constexpr DWORD ICC_UPDOWN_CLASS = 0x0010;
inline constexpr DWORD ICC_PROGRESS_CLASS = 0x0020;
inline constexpr DWORD ICC_DATE_CLASSES = 0x0100;
// Covers the low eight bits, so it takes in the six class flags from ICC_LISTVIEW_CLASSES to
// ICC_PROGRESS_CLASS. ICC_DATE_CLASSES is 0x0100, outside that range, and has to be ORed in
// separately.
inline constexpr DWORD ICC_WIN95_CLASSES = 0x00FF;

// Common notification codes of WM_NOTIFY.
inline constexpr UINT NM_OUTOFMEMORY = static_cast<UINT>(-1);
// The codes are negative numbers held in an unsigned type: with a 32-bit UINT, -2 is stored as
// 0xFFFFFFFE. Compare a notification code with these constants directly; a test such as code < 0
// can't succeed on a UINT.
inline constexpr UINT NM_CLICK = static_cast<UINT>(-2);
inline constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
inline constexpr UINT NM_RETURN = static_cast<UINT>(-4);
inline constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
inline constexpr UINT NM_SETFOCUS = static_cast<UINT>(-7);
inline constexpr UINT NM_KILLFOCUS = static_cast<UINT>(-8);

// Colours.
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
// A COLORREF colour is 0x00BBGGRR with a zero top byte. This value and CLR_NONE both have 0xFF
// there, so neither can be mistaken for a real colour: plain black is 0x00000000, not CLR_DEFAULT.
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// Image lists.
inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR = 0x0000;
// The colour choices form one field beside the ILC_MASK bit. The numbered ones equal their bits
// per pixel (0x18 is 24) and share bits, since 24 is 16 + 8. Mask with 0x00FE, which is also this
// constant's own value, and compare for equality; a plain AND with ILC_COLOR8 would also match a
// 24-bit list.
inline constexpr UINT ILC_COLORDDB = 0x00FE;
inline constexpr UINT ILC_COLOR4 = 0x0004;
inline constexpr UINT ILC_COLOR8 = 0x0008;
inline constexpr UINT ILC_COLOR16 = 0x0010;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;
inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;
inline constexpr UINT ILD_MASK = 0x0010;
inline constexpr UINT ILD_BLEND25 = 0x0002;
inline constexpr UINT ILD_BLEND50 = 0x0004;
// The selected and focused looks are only other names for the two blends, so a switch over draw
// styles can't list both names of a pair as cases.
inline constexpr UINT ILD_SELECTED = ILD_BLEND50;
inline constexpr UINT ILD_FOCUS = ILD_BLEND25;

extern "C" {
BOOL InitCommonControlsEx(LPINITCOMMONCONTROLSEX init);
void InitCommonControls();

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask_colour);
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
BOOL ImageList_Remove(HIMAGELIST list, int index);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
}

// Index -1 asks ImageList_ReplaceIcon to append the icon as a new image instead of replacing one;
// the result is the index it got.
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
// Index -1 stands for the whole list. A caller that passes ImageList_Remove the -1 of a failed
// lookup therefore empties the list, so check an index before removing by it.
inline BOOL ImageList_RemoveAll(HIMAGELIST list) { return ImageList_Remove(list, -1); }

// ---------------------------------------------------------------------------------------------
// List view.
inline constexpr LPCWSTR WC_LISTVIEW = u"SysListView32";
inline constexpr UINT ODT_LISTVIEW = 102;

inline constexpr DWORD LVS_ICON = 0x0000;
inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SMALLICON = 0x0002;
inline constexpr DWORD LVS_LIST = 0x0003;
// The four views are numbers in a two-bit field, not flags: LVS_LIST (3) contains the bit of
// LVS_REPORT (1). Test with (style & LVS_TYPEMASK) == LVS_REPORT, as style & LVS_REPORT is also
// nonzero for a list view in list mode.
inline constexpr DWORD LVS_TYPEMASK = 0x0003;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_SORTASCENDING = 0x0010;
inline constexpr DWORD LVS_SORTDESCENDING = 0x0020;
inline constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
inline constexpr DWORD LVS_NOLABELWRAP = 0x0080;
inline constexpr DWORD LVS_AUTOARRANGE = 0x0100;
inline constexpr DWORD LVS_EDITLABELS = 0x0200;
// In Win32 such a list keeps no item contents: the owner gives the number of rows with
// LVM_SETITEMCOUNT and supplies their contents when LVN_GETDISPINFO asks.
inline constexpr DWORD LVS_OWNERDATA = 0x1000;
inline constexpr DWORD LVS_NOSCROLL = 0x2000;
inline constexpr DWORD LVS_ALIGNTOP = 0x0000;
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_NOSORTHEADER = 0x8000;

// Extended styles are a separate set, passed with LVM_SETEXTENDEDLISTVIEWSTYLE and not in the
// window style. Their numbers overlap the LVS_ values: 0x0004 is LVS_EX_CHECKBOXES here but
// LVS_SINGLESEL there, so mixing the sets silently turns on another feature.
inline constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
inline constexpr DWORD LVS_EX_ONECLICKACTIVATE = 0x0040;

// Each message is this base plus a fixed offset, for example LVM_GETITEM = 0x1000 + 75 = 0x104B.
// The tree view's messages start at 0x1100, so list view offsets have to stay below 0x100 to keep
// the ranges apart.
inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_GETBKCOLOR = LVM_FIRST + 0;
inline constexpr UINT LVM_SETBKCOLOR = LVM_FIRST + 1;
inline constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
inline constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
inline constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
inline constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
inline constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
inline constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
inline constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
inline constexpr UINT LVM_SCROLL = LVM_FIRST + 20;
inline constexpr UINT LVM_REDRAWITEMS = LVM_FIRST + 21;
inline constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
inline constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
inline constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
inline constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
inline constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
inline constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
inline constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
inline constexpr UINT LVM_SETITEMCOUNT = LVM_FIRST + 47;
inline constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
inline constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
inline constexpr UINT LVM_GETSELECTIONMARK = LVM_FIRST + 66;
inline constexpr UINT LVM_SETSELECTIONMARK = LVM_FIRST + 67;
// The messages that carry text use the offsets Win32 gives to their wide-character forms, which
// fits the LPWSTR text fields of LVITEM and LVCOLUMN.
inline constexpr UINT LVM_GETITEM = LVM_FIRST + 75;
inline constexpr UINT LVM_SETITEM = LVM_FIRST + 76;
inline constexpr UINT LVM_INSERTITEM = LVM_FIRST + 77;
inline constexpr UINT LVM_FINDITEM = LVM_FIRST + 83;
inline constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 95;
inline constexpr UINT LVM_SETCOLUMN = LVM_FIRST + 96;
inline constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 97;
inline constexpr UINT LVM_GETITEMTEXT = LVM_FIRST + 115;
inline constexpr UINT LVM_SETITEMTEXT = LVM_FIRST + 116;

inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVSIL_STATE = 2;

inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;
inline constexpr UINT LVIF_INDENT = 0x0010;
// In Win32 the owner adds this bit to the mask while answering LVN_GETDISPINFO, to have the
// control keep the answer and not ask for it again.
inline constexpr UINT LVIF_DI_SETITEM = 0x1000;

inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIS_CUT = 0x0004;
inline constexpr UINT LVIS_DROPHILITED = 0x0008;
inline constexpr UINT LVIS_OVERLAYMASK = 0x0F00;
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
// Puts a state image index into bits 12 to 15, the field LVIS_STATEIMAGEMASK selects. Index 2
// gives 0x2000, which is a ticked box under LVS_EX_CHECKBOXES, and index 1 gives 0x1000, an empty
// one. Zero means no state image, and 15 is the largest index that fits: 16 would give 0x10000,
// outside the mask.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index) { return index << 12; }

inline constexpr UINT LVNI_ALL = 0x0000;
inline constexpr UINT LVNI_FOCUSED = 0x0001;
inline constexpr UINT LVNI_SELECTED = 0x0002;
inline constexpr UINT LVNI_ABOVE = 0x0100;
inline constexpr UINT LVNI_BELOW = 0x0200;

inline constexpr UINT LVFI_PARAM = 0x0001;
inline constexpr UINT LVFI_STRING = 0x0002;
inline constexpr UINT LVFI_PARTIAL = 0x0008;
inline constexpr UINT LVFI_WRAP = 0x0020;

inline constexpr UINT LVHT_NOWHERE = 0x0001;
inline constexpr UINT LVHT_ONITEMICON = 0x0002;
inline constexpr UINT LVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
// Groups the three parts of an item, so flags & LVHT_ONITEM asks whether the point hit an item at
// all, whichever part it was.
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
inline constexpr UINT LVHT_ABOVE = 0x0010;
inline constexpr UINT LVHT_BELOW = 0x0020;

inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;
inline constexpr int LVIR_SELECTBOUNDS = 3;

inline constexpr UINT LVCF_FMT = 0x0001;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr UINT LVCF_SUBITEM = 0x0008;
inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;
// Negative widths are requests, not sizes: this one fits the column to its contents, and
// LVSCW_AUTOSIZE_USEHEADER takes the heading into account too.
inline constexpr int LVSCW_AUTOSIZE = -1;
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

// List view notifications count down from -100, so LVN_ITEMCHANGED is -101 and LVN_GETDISPINFO is
// -177. The subtraction is done on an unsigned type, where wrapping is well defined.
inline constexpr UINT LVN_FIRST = static_cast<UINT>(-100);
inline constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
inline constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
inline constexpr UINT LVN_INSERTITEM = LVN_FIRST - 2;
inline constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3;
inline constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4;
inline constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;
inline constexpr UINT LVN_ITEMACTIVATE = LVN_FIRST - 14;
inline constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;
inline constexpr UINT LVN_GETDISPINFO = LVN_FIRST - 77;

// A marker with all bits set, not an address: it says that the text is to be requested through
// LVN_GETDISPINFO. Compare it before reading through any pszText. It is const and not constexpr
// because reinterpret_cast isn't allowed in a constant expression.
inline const LPWSTR LPSTR_TEXTCALLBACK = reinterpret_cast<LPWSTR>(static_cast<LONG_PTR>(-1));
// Here -1 means "ask the owner for the image", while an item without an image takes I_IMAGENONE
// (-2). A failed lookup's -1 stored as an image index thus becomes a request.
inline constexpr int I_IMAGECALLBACK = -1;
inline constexpr int I_IMAGENONE = -2;

inline constexpr DWORD LVSICF_NOINVALIDATEALL = 0x0001;
inline constexpr DWORD LVSICF_NOSCROLL = 0x0002;

struct LVITEM {
  // LVIF_ bits that say which of the fields below count; a field whose bit is clear is not to be
  // relied on, whatever it holds.
  UINT mask;
  int iItem;
  // Zero is the item itself, shown in the first column; its further columns are numbered from one.
  int iSubItem;
  UINT state;
  // Selects the bits of state that take part. To deselect an item, set this to LVIS_SELECTED and
  // state to 0; with a zero mask nothing would change.
  UINT stateMask;
  LPWSTR pszText;
  // Size of the pszText buffer in characters, not bytes, when text is being read out.
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};
using LPLVITEM = LVITEM*;
using LV_ITEM = LVITEM;

struct LVCOLUMN {
  UINT mask;
  int fmt;
  int cx;
  LPWSTR pszText;
  int cchTextMax;
  int iSubItem;
};
using LPLVCOLUMN = LVCOLUMN*;
using LV_COLUMN = LVCOLUMN;

struct LVFINDINFO {
  UINT flags;
  LPCWSTR psz;
  LPARAM lParam;
  POINT pt;
  UINT vkDirection;
};

struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  // LVIF_ bits naming what changed. When LVIF_STATE is set, uNewState & ~uOldState gives the
  // states just gained: old 0x0001 and new 0x0003 leave 0x0002, so the item has become selected.
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;
using NM_LISTVIEW = NMLISTVIEW;

// NM_CLICK and NM_DBLCLK of a list view: the list view record and the keys held.
struct NMITEMACTIVATE {
  // The first eight fields repeat NMLISTVIEW in type and order, so code that reads the record as
  // an NMLISTVIEW finds them in the same places. Change the two structures together.
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

struct NMLVDISPINFO {
  NMHDR hdr;
  // Works in both directions: its mask and indexes say what is wanted for which item, and the
  // owner writes the answer into the same record.
  LVITEM item;
};
using LV_DISPINFO = NMLVDISPINFO;

struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
using LV_KEYDOWN = NMLVKEYDOWN;

// ---------------------------------------------------------------------------------------------
// Tree view.
inline constexpr LPCWSTR WC_TREEVIEW = u"SysTreeView32";

inline constexpr DWORD TVS_HASBUTTONS = 0x0001;
inline constexpr DWORD TVS_HASLINES = 0x0002;
inline constexpr DWORD TVS_LINESATROOT = 0x0004;
inline constexpr DWORD TVS_EDITLABELS = 0x0008;
inline constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
inline constexpr DWORD TVS_SINGLEEXPAND = 0x0400;

inline constexpr UINT TVM_FIRST = 0x1100;
inline constexpr UINT TVM_DELETEITEM = TVM_FIRST + 1;
inline constexpr UINT TVM_EXPAND = TVM_FIRST + 2;
inline constexpr UINT TVM_GETITEMRECT = TVM_FIRST + 4;
inline constexpr UINT TVM_GETCOUNT = TVM_FIRST + 5;
inline constexpr UINT TVM_GETINDENT = TVM_FIRST + 6;
inline constexpr UINT TVM_SETINDENT = TVM_FIRST + 7;
inline constexpr UINT TVM_GETIMAGELIST = TVM_FIRST + 8;
inline constexpr UINT TVM_SETIMAGELIST = TVM_FIRST + 9;
inline constexpr UINT TVM_GETNEXTITEM = TVM_FIRST + 10;
inline constexpr UINT TVM_SELECTITEM = TVM_FIRST + 11;
inline constexpr UINT TVM_HITTEST = TVM_FIRST + 17;
inline constexpr UINT TVM_SORTCHILDREN = TVM_FIRST + 19;
inline constexpr UINT TVM_ENSUREVISIBLE = TVM_FIRST + 20;
inline constexpr UINT TVM_INSERTITEM = TVM_FIRST + 50;
inline constexpr UINT TVM_GETITEM = TVM_FIRST + 62;
inline constexpr UINT TVM_SETITEM = TVM_FIRST + 63;

inline constexpr int TVSIL_NORMAL = 0;
inline constexpr int TVSIL_STATE = 2;

inline constexpr UINT TVE_COLLAPSE = 0x0001;
inline constexpr UINT TVE_EXPAND = 0x0002;
// Equals TVE_COLLAPSE | TVE_EXPAND, so compare the action for equality; testing the TVE_EXPAND bit
// alone would treat a toggle as an expansion.
inline constexpr UINT TVE_TOGGLE = 0x0003;

inline constexpr UINT TVGN_ROOT = 0x0000;
inline constexpr UINT TVGN_NEXT = 0x0001;
inline constexpr UINT TVGN_PREVIOUS = 0x0002;
inline constexpr UINT TVGN_PARENT = 0x0003;
inline constexpr UINT TVGN_CHILD = 0x0004;
inline constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
inline constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
inline constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
inline constexpr UINT TVGN_DROPHILITE = 0x0008;
// The TVGN_ values are consecutive numbers, not flags. They serve both TVM_GETNEXTITEM, as the
// relation to follow, and TVM_SELECTITEM, where this one moves the selection.
inline constexpr UINT TVGN_CARET = 0x0009;

inline constexpr UINT TVIF_TEXT = 0x0001;
inline constexpr UINT TVIF_IMAGE = 0x0002;
inline constexpr UINT TVIF_PARAM = 0x0004;
inline constexpr UINT TVIF_STATE = 0x0008;
inline constexpr UINT TVIF_HANDLE = 0x0010;
inline constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
inline constexpr UINT TVIF_CHILDREN = 0x0040;

inline constexpr UINT TVIS_SELECTED = 0x0002;
inline constexpr UINT TVIS_BOLD = 0x0010;
inline constexpr UINT TVIS_EXPANDED = 0x0020;
// Unlike TVIS_EXPANDED, this bit stays set in Win32 after the item is collapsed again.
inline constexpr UINT TVIS_EXPANDEDONCE = 0x0040;

inline constexpr UINT TVC_UNKNOWN = 0x0000;
inline constexpr UINT TVC_BYMOUSE = 0x0001;
inline constexpr UINT TVC_BYKEYBOARD = 0x0002;

inline constexpr UINT TVHT_NOWHERE = 0x0001;
inline constexpr UINT TVHT_ONITEMICON = 0x0002;
inline constexpr UINT TVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT TVHT_ONITEMINDENT = 0x0008;
inline constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
inline constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
// Leaves out the indent, the button and the space to the right. A click on the expand button
// reports 0x0010, and 0x0010 & 0x0006 is zero, so it doesn't count as a hit on the item.
inline constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL;

inline constexpr UINT TVN_FIRST = static_cast<UINT>(-400);
inline constexpr UINT TVN_KEYDOWN = TVN_FIRST - 12;
inline constexpr UINT TVN_SELCHANGING = TVN_FIRST - 50;
inline constexpr UINT TVN_SELCHANGED = TVN_FIRST - 51;
inline constexpr UINT TVN_GETDISPINFO = TVN_FIRST - 52;
inline constexpr UINT TVN_ITEMEXPANDING = TVN_FIRST - 54;
inline constexpr UINT TVN_ITEMEXPANDED = TVN_FIRST - 55;
inline constexpr UINT TVN_DELETEITEM = TVN_FIRST - 58;

// The four TVI_ values are markers at the very top of the address range, not items. The negative
// number is widened to pointer size first, so a 64-bit build gets 0xFFFFFFFFFFFF0000 here and the
// other three follow at 1, 2 and 3 above it.
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE));
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD));

inline constexpr int I_CHILDRENCALLBACK = -1;

struct TVITEM {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  // Whether the item is shown as having children: 0 for no, 1 for yes, or I_CHILDRENCALLBACK to be
  // asked. Setting 1 before any child exists lets the owner add the children on TVN_ITEMEXPANDING.
  int cChildren;
  LPARAM lParam;
};
using LPTVITEM = TVITEM*;
using TV_ITEM = TVITEM;

struct TVINSERTSTRUCT {
  HTREEITEM hParent;
  // Either an existing sibling to follow, or TVI_FIRST, TVI_LAST or TVI_SORT to choose the place
  // by rule.
  HTREEITEM hInsertAfter;
  TVITEM item;
};
using LPTVINSERTSTRUCT = TVINSERTSTRUCT*;
using TV_INSERTSTRUCT = TVINSERTSTRUCT;

struct TVHITTESTINFO {
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
};

struct NMTREEVIEW {
  NMHDR hdr;
  // Read it by the notification: a TVC_ cause for selection changes, a TVE_ action for expansions.
  // The numbers overlap, as 0x0001 is both TVC_BYMOUSE and TVE_COLLAPSE.
  UINT action;
  // In Win32, TVN_DELETEITEM describes the departing item here and not in itemNew, so this lParam
  // is the one to use for freeing data attached to the item.
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag;
};
using LPNMTREEVIEW = NMTREEVIEW*;
using NM_TREEVIEW = NMTREEVIEW;

struct NMTVDISPINFO {
  NMHDR hdr;
  TVITEM item;
};

struct NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
