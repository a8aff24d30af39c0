// The list box control (class "ListBox"): plain, sorted and owner-drawn lists with one selected
// entry, picked by pen and keys, scrolled by the window's own vertical bar. A combo box's drop-
// down is a list box in drop mode: it takes the pen while it is shown and tells the combo box
// what was picked instead of telling a parent.
#pragma once

#include <optional>

#include "controls/listbox/list_items.h"
#include "windows.h"

namespace ce::controls {

// WM_COMMAND codes a list in drop mode sends its combo box.
inline constexpr WORD kDropPicked = 0x7F01;
inline constexpr WORD kDropCancelled = 0x7F02;

class ListBox {
 public:
  ListBox(HWND hwnd, const CREATESTRUCT& create);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);

  // Drop mode: `combo` gets kDropPicked / kDropCancelled and the list keeps the pen while shown.
  void SetDropOwner(HWND combo) { drop_owner_ = combo; }
  void BeginDrop();
  // Moves the selection by a key as a drop-down would; true when the key was one it knows.
  bool DropKey(WPARAM key);

  int selection() const { return selection_; }
  const ListItems& items() const { return items_; }

 private:
  // Entries.
  LRESULT AddString(LPARAM lp);
  LRESULT InsertString(int index, LPARAM lp);
  LRESULT DeleteString(int index);
  void ResetContent();
  LRESULT GetText(int index, LPWSTR buffer) const;
  LRESULT GetTextLength(int index) const;
  LRESULT Find(int after, LPARAM lp, bool exact) const;
  bool HasStrings() const;
  int MeasureItem(int index, LONG_PTR data);

  // Selection and scrolling.
  LRESULT SetSelection(int index);
  void Select(int index, bool notify);
  void SetTop(int index);
  void EnsureVisible(int index);
  int VisibleRows() const;
  int LastTop() const;
  void UpdateScrollBar();
  void OnVScroll(WORD code, int pos);

  // Geometry.
  RECT Inner() const;
  int ItemHeight(int index) const;
  std::optional<RECT> ItemRect(int index) const;
  int ItemAt(POINT point) const;

  // Painting (list_box_paint.cpp).
  void OnPaint();
  void PaintItem(HDC dc, int index, const RECT& rect);

  // Input (list_box_input.cpp).
  void OnPenDown(POINT point, bool double_tap);
  void OnPenMove(POINT point);
  void OnPenUp(POINT point);
  void OnKeyDown(WPARAM key);
  void OnChar(WCHAR c);
  void Notify(WORD code);

  HWND hwnd_;
  DWORD style_;
  ListItems items_;
  int selection_ = -1;
  int top_ = 0;
  int item_height_ = 0;
  HFONT font_ = nullptr;
  bool tracking_ = false;
  int selection_at_pen_down_ = -1;
  HWND drop_owner_ = nullptr;
  bool drop_pen_inside_ = false;
};

// The list box of a window of class "ListBox" in this process, or null.
ListBox* ListBoxOf(HWND hwnd);

}  // namespace ce::controls
