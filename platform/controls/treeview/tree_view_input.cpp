// The tree view's pen and keys: a tap on a button opens or closes the branch, a tap on an item
// selects it, a double tap toggles it; the arrows walk the shown rows, right opens or steps into
// a branch and left closes it or steps out.
#include "controls/common/control_look.h"
#include "controls/treeview/tree_view.h"

namespace ce::controls {

void TreeView::OnPenDown(POINT point, bool double_tap) {
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  UINT flags = 0;
  TreeNode* node = HitTest(point, &flags);
  if (!node) return;
  const HTREEITEM handle = node->handle;
  if (flags == TVHT_ONITEMBUTTON) {
    Expand(node, TVE_TOGGLE, TVC_BYMOUSE);
    return;
  }
  Select(node, TVC_BYMOUSE);
  node = NodeOf(handle);
  NMHDR header{hwnd_, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd_)), double_tap ? NM_DBLCLK : NM_CLICK};
  if (HWND parent = GetParent(hwnd_)) {
    if (SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) != 0) return;
  }
  node = NodeOf(handle);
  if (double_tap && node) Expand(node, TVE_TOGGLE, TVC_BYMOUSE);
}

void TreeView::OnKeyDown(WPARAM key) {
  NMTVKEYDOWN note{};
  note.hdr = NMHDR{hwnd_, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd_)), TVN_KEYDOWN};
  note.wVKey = static_cast<WORD>(key);
  if (HWND parent = GetParent(hwnd_)) SendMessage(parent, WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
  if (rows_.empty()) return;
  const int row = RowOf(caret_);
  const int last = static_cast<int>(rows_.size()) - 1;
  const auto select_row = [&](int target) {
    target = target < 0 ? 0 : target > last ? last : target;
    Select(rows_[static_cast<std::size_t>(target)], TVC_BYKEYBOARD);
  };
  switch (key) {
    case VK_UP: select_row(row < 0 ? 0 : row - 1); break;
    case VK_DOWN: select_row(row < 0 ? 0 : row + 1); break;
    case VK_PRIOR: select_row(row - (VisibleRows() - 1)); break;
    case VK_NEXT: select_row(row + (VisibleRows() - 1)); break;
    case VK_HOME: select_row(0); break;
    case VK_END: select_row(last); break;
    case VK_RIGHT:
      if (!caret_) select_row(0);
      else if (!(caret_->state & TVIS_EXPANDED)) Expand(caret_, TVE_EXPAND, TVC_BYKEYBOARD);
      else if (!caret_->children.empty()) Select(caret_->children.front(), TVC_BYKEYBOARD);
      break;
    case VK_LEFT:
      if (!caret_) select_row(0);
      else if (caret_->state & TVIS_EXPANDED) Expand(caret_, TVE_COLLAPSE, TVC_BYKEYBOARD);
      else if (caret_->depth > 0) Select(caret_->parent, TVC_BYKEYBOARD);
      break;
    case VK_RETURN:
      if (caret_) Expand(caret_, TVE_TOGGLE, TVC_BYKEYBOARD);
      break;
    default: break;
  }
}

}  // namespace ce::controls
