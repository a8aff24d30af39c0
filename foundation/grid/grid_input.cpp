/*
 * Turns keys, scroll requests and stylus presses into changes of the focus row, the top row and
 * notifications to the parent. Keys and presses both go through MoveFocus, which updates focusRow
 * and the selected flags before it reports the change. In hold mode OnLButtonDown dispatches the
 * waiting release itself, and OnLButtonUp hands the tapped row back to it through pendingTap.
 */
#include <algorithm>

#include <aygshell.h>

#include "foundation/grid/grid_state.h"
#include "foundation/system/vertical_scroll.h"

namespace foundation::grid {

// Sending runs the parent's handler before this returns; posting lets the current input handler
// finish first.
void Notify(HWND hwnd, WORD code, bool post) {
  const WPARAM wp = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code);
  const LPARAM lp = reinterpret_cast<LPARAM>(hwnd);
  if (post)
    PostMessage(GetParent(hwnd), WM_COMMAND, wp, lp);
  else
    SendMessage(GetParent(hwnd), WM_COMMAND, wp, lp);
}

void MoveFocus(HWND hwnd, GridExState& state, int row) {
  const int old = state.focusRow;
  state.focusRow = row;
  // The old focus row may lie outside the rows by now, for example after the count was set lower,
  // so it is checked before use.
  if (old >= 0 && old < state.rows()) {
    state.items[old].selected = false;
    InvalidateRow(hwnd, state, old);
  }
  if (row >= 0 && row < state.rows()) {
    state.items[row].selected = true;
    InvalidateRow(hwnd, state, row);
  }
  Notify(hwnd, GEN_SELCHANGE, false);
}

void OnKeyDown(HWND hwnd, GridExState& state, WPARAM key) {
  int row = state.focusRow;
  if ((key == VK_LEFT || key == VK_UP) && row > 0)
    --row;
  else if ((key == VK_RIGHT || key == VK_DOWN) && row + 1 < state.rows())
    ++row;
  // At the first or last row the key changes nothing, and the parent gets no notification.
  if (row == state.focusRow) return;
  if (row < state.topRow)
    OnVScroll(hwnd, state, SB_LINEUP);
  else if (row >= state.topRow + VisibleRows(hwnd, state))
    OnVScroll(hwnd, state, SB_LINEDOWN);
  MoveFocus(hwnd, state, row);
}

void OnKeyUp(HWND hwnd, GridExState& state, WPARAM key) {
  if (key == VK_RETURN && state.focusRow != -1) Notify(hwnd, GEN_ACTIVATE, false);
}

void OnVScroll(HWND hwnd, GridExState& state, WORD request) {
  const int height = RowHeight(state);
  const auto move = ApplyVerticalScroll(hwnd, request, height);
  if (!move || move->after == move->before || height <= 0) return;
  // Position 0 and one row height both give top row 0. With rows 20 high, position 60 gives 60 /
  // 20 - 1 = 2. UpdateScrollRange adds one row to the range to make up for the 1 taken off here.
  state.topRow = std::max(0, move->after / height - 1);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void OnLButtonDown(HWND hwnd, GridExState& state, POINT point) {
  SetFocus(hwnd);
  state.pendingTap = -1;
  const int row = RowAt(state, point);
  if (row != -1 && row != state.focusRow) MoveFocus(hwnd, state, row);
  if (!state.holdMode) return;
  SHRGINFO gesture{sizeof gesture, hwnd, point, SHRG_RETURNCMD};
  if (SHRecognizeGesture(&gesture) == GN_CONTEXTMENU) {
    Notify(hwnd, GEN_CONTEXTMENU, true);
    return;
  }
  // The release is still queued: its handler records the tap.
  MSG msg;
  while (PeekMessage(&msg, hwnd, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (state.pendingTap != -1) Notify(hwnd, GEN_ACTIVATE, true);
}

void OnLButtonUp(HWND hwnd, GridExState& state, POINT point) {
  state.pendingTap = -1;
  const int row = RowAt(state, point);
  // Only a release on the focus row counts, so sliding to another row before lifting cancels the
  // tap.
  if (row == -1 || row != state.focusRow) return;
  if (state.holdMode)
    state.pendingTap = row;
  else
    Notify(hwnd, GEN_ACTIVATE, false);
}

}  // namespace foundation::grid
