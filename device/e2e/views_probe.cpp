// The views mode: four views side by side in one full-screen dialog.
//   a report list with check boxes and full-row selection (six rows),
//   an owner-data list of 10,000 rows whose text the probe gives on LVN_GETDISPINFO,
//   an owner-drawn list whose even rows are 30 pixels high and odd rows 45, each filled in a
//     colour of its own (another when selected),
//   a tree whose branches are filled only when TVN_ITEMEXPANDING says they open.
// The procedure logs:
//   row ID INDEX L T R B (a row's bounds on the screen), check ID INDEX X Y (the middle of the row's
//   check box, found by LVM_HITTEST), changed ID ITEM NEW OLD
//   (LVN_ITEMCHANGED), state ID ITEM STATE (LVM_GETITEMSTATE after each change), click ID ITEM,
//   dblclk ID ITEM, key ID VK, paint ASKED LOWEST HIGHEST TOP (the owner-data rows asked for
//   while the list painted once), measure ITEM, drawn ITEM TOP BOTTOM (on the screen),
//   expanding TEXT ACTION, filled TEXT COUNT, treesel TEXT, treerow TEXT LEFT TEXTLEFT TOP
//   BOTTOM (a root's row on the screen and where its text starts), highlight R G B, metrics
//   CXVSCROLL CYVSCROLL, "ready views".
#include <algorithm>
#include <cstring>
#include <string>

#include "commctrl.h"
#include "probe_ids.h"
#include "probe_log.h"
#include "probe_modes.h"
#include "testing/e2e/probe_support.h"

namespace probe {
namespace {

constexpr int kReportRows = 6;
constexpr const WCHAR* kReportNames[kReportRows] = {u"Alpha", u"Beta", u"Gamma", u"Delta", u"Epsilon", u"Zeta"};
constexpr int kDataRows = 10'000;
constexpr int kDrawnRows = 8;
constexpr UINT kShortRow = 30;
constexpr UINT kTallRow = 45;
constexpr COLORREF kDrawnColours[2] = {RGB(200, 40, 40), RGB(40, 160, 40)};
constexpr COLORREF kDrawnSelected = RGB(40, 40, 200);
constexpr const WCHAR* kFolders[] = {u"Documents", u"Music", u"Pictures"};
constexpr int kFolderChildren = 3;

using ce::testing::e2e::NumberList;
using ce::testing::e2e::PaintAsk;

// What one paint of the owner-data list asked of the dialog.
PaintAsk g_ask;
WNDPROC g_data_proc = nullptr;

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

RECT OnScreen(HWND hwnd, RECT r) {
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

LRESULT CALLBACK DataListProc(HWND list, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_PAINT) return CallWindowProc(g_data_proc, list, msg, wp, lp);
  g_ask = PaintAsk{};
  const LRESULT result = CallWindowProc(g_data_proc, list, msg, wp, lp);
  if (g_ask.asked > 0)
    Log("paint" + g_ask.Numbers() + NumberList({static_cast<long>(SendMessage(list, LVM_GETTOPINDEX, 0, 0))}));
  return result;
}

HWND MakeView(HWND dialog, LPCWSTR cls, DWORD style, const RECT& r, int id) {
  return CreateWindowEx(0, cls, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | style, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                        nullptr, nullptr);
}

void AddColumns(HWND list, int width) {
  LVCOLUMN column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = width;
  column.pszText = const_cast<LPWSTR>(u"Name");
  SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
}

void ReportRow(HWND list, int id, int index) {
  RECT row{};
  row.left = LVIR_BOUNDS;
  if (!SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row))) return;
  const RECT screen = OnScreen(list, row);
  Log("row " + std::to_string(id) + NumberList({index, screen.left, screen.top, screen.right, screen.bottom}));
}

// The check box is wherever the list's own hit test says the state icon is: its middle is logged.
void ReportCheckBox(HWND list, int id, int index) {
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row));
  const int y = (row.top + row.bottom) / 2;
  int first = -1;
  int last = -1;
  for (int x = row.left; x < row.right; ++x) {
    LVHITTESTINFO hit{};
    hit.pt = POINT{x, y};
    const bool on_box =
        SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) == index && hit.flags == LVHT_ONITEMSTATEICON;
    if (on_box && first < 0) first = x;
    if (on_box) last = x;
  }
  if (first < 0) return;
  POINT p{(first + last) / 2, y};
  ClientToScreen(list, &p);
  Log("check " + std::to_string(id) + NumberList({index, p.x, p.y}));
}

void FillReport(HWND list) {
  SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
              LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  RECT client{};
  GetClientRect(list, &client);
  AddColumns(list, client.right);
  for (int i = 0; i < kReportRows; ++i) {
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = i;
    item.pszText = const_cast<LPWSTR>(kReportNames[i]);
    item.lParam = i;
    SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
}

HTREEITEM InsertNode(HWND tree, HTREEITEM parent, const std::u16string& text, bool branch) {
  TVINSERTSTRUCT insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_CHILDREN;
  insert.item.pszText = const_cast<LPWSTR>(text.c_str());
  insert.item.cChildren = branch ? 1 : 0;
  return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
}

std::u16string NodeText(HWND tree, HTREEITEM node) {
  WCHAR text[64] = {};
  TVITEM item{};
  item.mask = TVIF_TEXT | TVIF_HANDLE;
  item.hItem = node;
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
  return text;
}

void ReportTreeRow(HWND tree, HTREEITEM node) {
  RECT row{};
  std::memcpy(&row, &node, sizeof node);  // the item goes in the rectangle's first bytes
  if (!SendMessage(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&row))) return;
  RECT text{};
  std::memcpy(&text, &node, sizeof node);
  SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text));
  const RECT screen = OnScreen(tree, row);
  const RECT label = OnScreen(tree, text);
  Log("treerow " + Narrow(NodeText(tree, node)) + NumberList({screen.left, label.left, screen.top, screen.bottom}));
}

void Layout(HWND dialog) {
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  MoveWindow(dialog, work.left, work.top, work.right - work.left, work.bottom - work.top, FALSE);
  RECT client{};
  GetClientRect(dialog, &client);
  const int half_x = client.right / 2;
  const int half_y = client.bottom / 2;
  const int gap = 4;
  const RECT quarters[4] = {{0, 0, half_x - gap, half_y - gap},
                            {half_x + gap, 0, client.right, half_y - gap},
                            {0, half_y + gap, half_x - gap, client.bottom},
                            {half_x + gap, half_y + gap, client.right, client.bottom}};
  const HWND report =
      MakeView(dialog, WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, quarters[0], IDC_REPORT);
  FillReport(report);
  const HWND data = MakeView(dialog, WC_LISTVIEW, LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS,
                             quarters[1], IDC_DATA);
  AddColumns(data, quarters[1].right - quarters[1].left);
  SendMessage(data, LVM_SETITEMCOUNT, kDataRows, 0);
  g_data_proc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtr(data, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DataListProc)));
  const HWND drawn = MakeView(dialog, WC_LISTVIEW,
                              LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                              quarters[2], IDC_DRAWN);
  AddColumns(drawn, quarters[2].right - quarters[2].left);
  for (int i = 0; i < kDrawnRows; ++i) {
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = const_cast<LPWSTR>(u"Drawn");
    SendMessage(drawn, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
  const HWND tree = MakeView(dialog, WC_TREEVIEW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                             quarters[3], IDC_TREE);
  for (const WCHAR* folder : kFolders) InsertNode(tree, TVI_ROOT, folder, true);

  for (const int id : {IDC_REPORT, IDC_DATA, IDC_DRAWN, IDC_TREE}) ReportWindow(id, GetDlgItem(dialog, id));
  for (int i = 0; i < kReportRows; ++i) {
    ReportRow(report, IDC_REPORT, i);
    ReportCheckBox(report, IDC_REPORT, i);
  }
  for (int i = 0; i < 3; ++i) ReportRow(data, IDC_DATA, i);
  for (HTREEITEM node = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); node;
       node =
           reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(node))))
    ReportTreeRow(tree, node);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  Log("highlight" + NumberList({GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)}));
  Log("metrics" + NumberList({GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYVSCROLL)}));
}

void OnListNotify(const NMHDR& header) {
  const int id = static_cast<int>(header.idFrom);
  const std::string from = " " + std::to_string(id) + " ";
  switch (header.code) {
    case LVN_GETDISPINFO: {
      auto& info = const_cast<NMLVDISPINFO&>(reinterpret_cast<const NMLVDISPINFO&>(header));
      g_ask.Add(info.item.iItem);
      if ((info.item.mask & LVIF_TEXT) && info.item.pszText && info.item.cchTextMax > 0) {
        const std::string number = std::to_string(info.item.iItem);
        const std::u16string text = u"Row " + std::u16string(number.begin(), number.end());
        const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(info.item.cchTextMax - 1));
        std::copy_n(text.begin(), n, info.item.pszText);
        info.item.pszText[n] = 0;
      }
      return;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      Log("changed" + from + std::to_string(change.iItem) +
          NumberList({static_cast<long>(change.uNewState), static_cast<long>(change.uOldState)}));
      if (change.iItem >= 0)
        Log("state" + from + std::to_string(change.iItem) +
            NumberList(
                {static_cast<long>(SendMessage(header.hwndFrom, LVM_GETITEMSTATE, static_cast<WPARAM>(change.iItem),
                                               LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK))}));
      return;
    }
    case NM_CLICK:
    case NM_DBLCLK:
      Log((header.code == NM_CLICK ? "click" : "dblclk") + from +
          std::to_string(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem));
      return;
    case LVN_KEYDOWN:
      Log("key" + from + std::to_string(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey));
      return;
    default:
      return;
  }
}

// A branch is read only when it first opens: its children replace nothing until then.
void OnTreeNotify(const NMHDR& header) {
  const HWND tree = header.hwndFrom;
  const auto& note = reinterpret_cast<const NMTREEVIEW&>(header);
  if (header.code == TVN_ITEMEXPANDING) {
    const std::u16string text = NodeText(tree, note.itemNew.hItem);
    Log("expanding " + Narrow(text) + " " + std::to_string(note.action));
    const bool read = SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(note.itemNew.hItem)) != 0;
    if (note.action != TVE_EXPAND || read) return;
    for (int i = 1; i <= kFolderChildren; ++i)
      InsertNode(tree, note.itemNew.hItem, text + u" " + static_cast<char16_t>(u'0' + i), false);
    Log("filled " + Narrow(text) + " " + std::to_string(kFolderChildren));
  } else if (header.code == TVN_SELCHANGED) {
    Log("treesel " + Narrow(NodeText(tree, note.itemNew.hItem)));
  }
}

void OnDrawItem(const DRAWITEMSTRUCT& draw) {
  const bool selected = (draw.itemState & ODS_SELECTED) != 0;
  HBRUSH brush = CreateSolidBrush(selected ? kDrawnSelected : kDrawnColours[draw.itemID % 2]);
  FillRect(draw.hDC, &draw.rcItem, brush);
  DeleteObject(brush);
  const RECT screen = OnScreen(draw.hwndItem, draw.rcItem);
  Log("drawn" + NumberList({static_cast<long>(draw.itemID), screen.top, screen.bottom}));
}

INT_PTR CALLBACK ViewsProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      Layout(dialog);
      Log("ready views");
      return TRUE;
    case WM_MEASUREITEM: {
      auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      measure.itemHeight = measure.itemID % 2 ? kTallRow : kShortRow;
      Log("measure " + std::to_string(measure.itemID));
      return TRUE;
    }
    case WM_DRAWITEM:
      OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lp);
      if (header.idFrom == IDC_TREE)
        OnTreeNotify(header);
      else
        OnListNotify(header);
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wp) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int RunViews() {
  InitCommonControls();
  const INT_PTR result = DialogBox(nullptr, MAKEINTRESOURCE(IDD_VIEWS), nullptr, &ViewsProc);
  Log("end " + std::to_string(result));
  return 0;
}

}  // namespace probe
