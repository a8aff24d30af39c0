// The list view control (WC_LISTVIEW): report and icon views of items with text, an image, item
// data and a state, optionally owner-drawn (rows measured one by one, so they may differ in
// height) or owner-data (the parent holds the items; the control asks LVN_GETDISPINFO only for
// the rows it paints). Scrolled a line at a time by the window's vertical bar, pen drags and keys.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "commctrl.h"
#include "windows.h"

namespace ce::controls {

struct ListViewItem {
  std::u16string text;
  bool text_callback = false;
  int image = I_IMAGENONE;
  LPARAM param = 0;
  UINT state = 0;
  int height = 0;  // owner-drawn rows: the parent's answer to WM_MEASUREITEM
  std::vector<std::u16string> subitems;
};

struct ListViewColumn {
  std::u16string text;
  int width = 0;
  int format = LVCFMT_LEFT;
};

// What painting needs of one item, asked of the parent for owner data and callbacks.
struct ShownItem {
  std::u16string text;
  int image = I_IMAGENONE;
  LPARAM param = 0;
  UINT state = 0;
};

class ListView {
 public:
  ListView(HWND hwnd, const CREATESTRUCT& create);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);

 private:
  // Items (list_view.cpp).
  int Count() const;
  bool OwnerData() const { return (Style() & LVS_OWNERDATA) != 0; }
  bool OwnerDrawn() const { return (Style() & LVS_OWNERDRAWFIXED) != 0 && View() == LVS_REPORT; }
  DWORD Style() const { return static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE)); }
  DWORD View() const { return Style() & LVS_TYPEMASK; }
  UINT StateOf(int index) const;
  // An owner-data item's state until one is stored for it: unchecked when there are check boxes.
  UINT PlainState() const { return (ex_style_ & LVS_EX_CHECKBOXES) ? INDEXTOSTATEIMAGEMASK(1) : 0; }
  void StoreState(int index, UINT state);
  ShownItem Show(int index, UINT mask, int subitem = 0) const;
  LRESULT InsertItem(const LVITEM* item);
  bool DeleteItem(int index);
  void DeleteAllItems();
  bool GetItem(LVITEM* item) const;
  bool SetItem(const LVITEM* item);
  LRESULT GetItemText(int index, LVITEM* item) const;
  bool SetItemState(int index, UINT state, UINT mask);
  void ChangeState(int index, UINT state, UINT mask);
  int NextItem(int start, UINT flags) const;
  int FindItem(int start, const LVFINDINFO* find) const;
  void SetItemCount(int count);
  LRESULT InsertColumn(int index, const LVCOLUMN* column);
  bool DeleteColumn(int index);
  bool SetColumnWidth(int index, int width);
  HIMAGELIST SetImageList(int kind, HIMAGELIST list);
  void SetExtendedStyle(DWORD mask, DWORD styles);
  int Measure(int index, LPARAM param) const;
  bool UniformLines() const { return View() == LVS_ICON || !OwnerDrawn() || OwnerData(); }

  // Geometry and scrolling (list_view_layout.cpp).
  RECT Inner() const;  // the client area inside the frame WS_BORDER draws
  int HeaderHeight() const;
  int ContentTop() const { return Inner().top + HeaderHeight(); }
  int DefaultRowHeight() const;
  int RowHeight(int index) const;
  int Columns() const;  // icon view: cells per line
  int CellWidth() const;
  int CellHeight() const;
  int LineCount() const;
  int LineOf(int index) const;
  int LineHeight(int line) const;
  int LastTop() const;
  int VisibleLines() const;
  RECT ItemRect(int index, int part) const;
  int ItemAt(POINT point, UINT* flags) const;
  RECT CheckBoxRect(const RECT& row) const;
  void SetTop(int line);
  void EnsureVisible(int index);
  void UpdateScrollBar();
  void OnVScroll(WORD code);
  void InvalidateItem(int index);

  // Painting (list_view_paint.cpp).
  void OnPaint();
  void PaintHeader(HDC dc, const RECT& client) const;
  void PaintRow(HDC dc, int index, const RECT& row) const;
  void PaintIcon(HDC dc, int index, const RECT& cell) const;
  void PaintOwnerDrawn(HDC dc, int index, const RECT& row) const;
  bool ShowsSelection() const;

  // Input and notifications (list_view_input.cpp).
  void OnPenDown(POINT point, bool double_tap);
  void OnPenMove(POINT point);
  void OnPenUp(POINT point);
  void OnKeyDown(WPARAM key);
  void SelectOnly(int index);
  void ToggleCheck(int index);
  LRESULT Notify(NMHDR& header, UINT code) const;
  void NotifyItem(UINT code, int index, UINT new_state, UINT old_state, UINT changed, POINT at) const;
  void NotifyActivate(UINT code, int index, POINT at) const;

  HWND hwnd_;
  std::vector<ListViewItem> items_;
  std::vector<ListViewColumn> columns_;
  std::unordered_map<int, UINT> data_states_;  // owner data: states of the items that have one
  int data_count_ = 0;
  int data_height_ = 0;
  mutable int default_height_ = 0;  // of a plain row; 0 until asked after a change of font or images
  HIMAGELIST normal_images_ = nullptr;
  HIMAGELIST small_images_ = nullptr;
  HIMAGELIST state_images_ = nullptr;
  DWORD ex_style_ = 0;
  int top_ = 0;  // first shown line: a row in report view, a row of cells in icon view
  int mark_ = -1;
  HFONT font_ = nullptr;
  bool pen_down_ = false;
  bool dragging_ = false;
  bool double_tap_ = false;
  POINT pen_at_{};
  int pen_top_ = 0;
  int pen_item_ = -1;
};

}  // namespace ce::controls
