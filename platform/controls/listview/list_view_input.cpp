// The list view's pen and keys, and the notifications its parent gets. A tap selects and
// focuses the item under the pen at once; a drag past a few pixels scrolls the list with the
// pen instead, and then the lift is no click.
#include <algorithm>
#include <cstdlib>

#include "controls/common/control_look.h"
#include "controls/listview/list_view.h"

namespace ce::controls {

LRESULT ListView::Notify(NMHDR& header, UINT code) const {
  HWND parent = GetParent(hwnd_);
  if (!parent) return 0;
  header.hwndFrom = hwnd_;
  header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd_));
  header.code = code;
  return SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void ListView::NotifyItem(UINT code, int index, UINT new_state, UINT old_state, UINT changed, POINT at) const {
  NMLISTVIEW note{};
  note.iItem = index;
  note.uNewState = new_state;
  note.uOldState = old_state;
  note.uChanged = changed;
  note.ptAction = at;
  if (!OwnerData() && index >= 0 && index < Count()) note.lParam = items_[static_cast<std::size_t>(index)].param;
  Notify(note.hdr, code);
}

void ListView::NotifyActivate(UINT code, int index, POINT at) const {
  NMITEMACTIVATE note{};
  note.iItem = index;
  note.ptAction = at;
  if (index >= 0) note.uNewState = StateOf(index);
  if (!OwnerData() && index >= 0 && index < Count()) note.lParam = items_[static_cast<std::size_t>(index)].param;
  Notify(note.hdr, code);
}

void ListView::SelectOnly(int index) {
  if (index < 0 || index >= Count()) return;
  if (!(Style() & LVS_SINGLESEL)) {
    // A pen has no modifier keys: picking one item lets the others go.
    for (int other = NextItem(-1, LVNI_SELECTED); other >= 0; other = NextItem(other, LVNI_SELECTED))
      if (other != index) ChangeState(other, 0, LVIS_SELECTED);
  }
  SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  mark_ = index;
  EnsureVisible(index);
}

void ListView::ToggleCheck(int index) {
  if (!(ex_style_ & LVS_EX_CHECKBOXES) || index < 0 || index >= Count()) return;
  const bool checked = (StateOf(index) & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
  ChangeState(index, INDEXTOSTATEIMAGEMASK(checked ? 1 : 2), LVIS_STATEIMAGEMASK);
}

void ListView::OnPenDown(POINT point, bool double_tap) {
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  SetCapture(hwnd_);
  pen_down_ = true;
  dragging_ = false;
  double_tap_ = double_tap;
  pen_at_ = point;
  pen_top_ = top_;
  UINT flags = 0;
  pen_item_ = ItemAt(point, &flags);
  if (pen_item_ < 0) return;
  if (flags == LVHT_ONITEMSTATEICON) ToggleCheck(pen_item_);
  SelectOnly(pen_item_);
}

void ListView::OnPenMove(POINT point) {
  if (!pen_down_) return;
  const int dy = point.y - pen_at_.y;
  if (!dragging_ && std::abs(dy) < Scale(6)) return;
  dragging_ = true;
  // The content follows the pen: lines move by whole heights of the line under the pen's start.
  const int step = std::max(1, LineHeight(pen_top_));
  SetTop(pen_top_ - dy / step);
}

void ListView::OnPenUp(POINT point) {
  if (!pen_down_) return;
  const bool dragged = dragging_;
  pen_down_ = false;
  dragging_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (dragged) {
    // Through the window procedure, so that a subclass watching the scrolling sees it end.
    SendMessage(hwnd_, WM_VSCROLL, SB_ENDSCROLL, 0);
    return;
  }
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (!Contains(client, point)) return;
  NotifyActivate(double_tap_ ? NM_DBLCLK : NM_CLICK, pen_item_, point);
}

void ListView::OnKeyDown(WPARAM key) {
  NMLVKEYDOWN note{};
  note.wVKey = static_cast<WORD>(key);
  Notify(note.hdr, LVN_KEYDOWN);
  const int count = Count();
  if (count == 0) return;
  const int focus = NextItem(-1, LVNI_FOCUSED);
  const int current = focus >= 0 ? focus : mark_;
  const bool icons = View() == LVS_ICON;
  const int across = icons ? Columns() : 1;
  const int page = std::max(1, VisibleLines() - 1) * across;
  int target = current;
  switch (key) {
    case VK_UP: target = current < 0 ? 0 : current - across; break;
    case VK_DOWN: target = current < 0 ? 0 : current + across; break;
    case VK_LEFT: if (!icons) return; target = current - 1; break;
    case VK_RIGHT: if (!icons) return; target = current + 1; break;
    case VK_PRIOR: target = current - page; break;
    case VK_NEXT: target = current + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_SPACE: ToggleCheck(current); return;
    case VK_RETURN:
      if (current >= 0) {
        NMHDR header{};
        Notify(header, NM_RETURN);
      }
      return;
    default: return;
  }
  target = std::clamp(target, 0, count - 1);
  if (target != current || !(StateOf(target) & LVIS_SELECTED)) SelectOnly(target);
}

}  // namespace ce::controls
