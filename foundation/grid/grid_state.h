// The grid's rows and per-window state, attached to the window's user data from WM_CREATE to
// WM_DESTROY, and the handlers its window procedure forwards to.
#pragma once

#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "foundation/fonts/font.h"
#include "foundation/grid/grid_control.h"

namespace foundation::grid {

inline constexpr int kLargeIcons = 0;
inline constexpr int kSmallIcons = 1;

struct GridExItem {
  std::u16string text;
  int image = -1;
  bool selected = false;
  bool filled = false;
  RECT rectangle{};
};

struct GridExState {
  int view = kLargeIcons;
  HIMAGELIST imageList = nullptr;
  std::vector<GridExItem> items;
  COLORREF textColor = 0;
  COLORREF backgroundColor = 0;
  int topRow = 0;
  int focusRow = -1;
  int columns = 0;
  bool ownsImageList = true;
  bool ownerData = true;
  bool holdMode = false;
  int pendingTap = -1;
  Font font;
  bool updatingScroll = false;

  int rows() const { return static_cast<int>(items.size()); }
};

GridExState* StateOf(HWND hwnd);

// Layout (grid_layout.cpp).
int ScreenDpi();
HIMAGELIST MakeImageList(int view, COLORREF background);
void MakeFont(GridExState& state);
int RowHeight(const GridExState& state);
int VisibleRows(HWND hwnd, const GridExState& state);
void UpdateScrollRange(HWND hwnd, GridExState& state);
// The first row from the top row on whose stored rectangle holds the point; -1 = none.
int RowAt(const GridExState& state, POINT point);

// Painting (grid_painting.cpp).
void OnPaint(HWND hwnd, GridExState& state);
void InvalidateRow(HWND hwnd, const GridExState& state, int row);

// Data requests and row messages (grid_rows.cpp).
void FillRow(HWND hwnd, GridExState& state, int row);
LRESULT OnRowMessage(HWND hwnd, GridExState& state, UINT msg, WPARAM wp, LPARAM lp);

// Input (grid_input.cpp).
void OnKeyDown(HWND hwnd, GridExState& state, WPARAM key);
void OnKeyUp(HWND hwnd, GridExState& state, WPARAM key);
void OnVScroll(HWND hwnd, GridExState& state, WORD request);
void OnLButtonDown(HWND hwnd, GridExState& state, POINT point);
void OnLButtonUp(HWND hwnd, GridExState& state, POINT point);
// Moves the focus and the selection to `row` and tells the parent.
void MoveFocus(HWND hwnd, GridExState& state, int row);
void Notify(HWND hwnd, WORD code, bool post);

}  // namespace foundation::grid
