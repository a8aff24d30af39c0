// The tree view's rows: the items of every open branch in order, a row each, scrolled a row at
// a time.
#include <algorithm>

#include "controls/common/control_look.h"
#include "controls/treeview/tree_view.h"

namespace ce::controls {
namespace {

// Walks the tree depth first, so a node's row comes directly before the rows of its children; a
// closed branch adds its own row and nothing below it. The node passed in gets no row itself,
// which keeps root_ out of the list.
void AddRows(const TreeNode& node, std::vector<TreeNode*>& rows) {
  for (TreeNode* child : node.children) {
    rows.push_back(child);
    if (child->state & TVIS_EXPANDED) AddRows(*child, rows);
  }
}

}  // namespace

void TreeView::Relayout() {
  rows_.clear();
  AddRows(root_, rows_);
  // Passing the old top clamps it to the new row count, which may have shrunk. SetTop returns
  // early when the value stands, so the scroll bar and the repaint are done here as well.
  SetTop(top_);
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

RECT TreeView::Inner() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  return (GetWindowLong(hwnd_, GWL_STYLE) & WS_BORDER) ? Inset(client, FrameWidth(), FrameWidth()) : client;
}

int TreeView::RowHeight() const {
  int cx = 0;
  int cy = 0;
  if (images_) ImageList_GetIconSize(images_, &cx, &cy);
  return std::max(TextLineHeight(ControlFont(hwnd_)), cy) + Scale(3);
}

int TreeView::Indent() const {
  if (indent_ > 0) return indent_;
  int cx = 0;
  int cy = 0;
  if (images_) ImageList_GetIconSize(images_, &cx, &cy);
  return std::max(Scale(16), cx + Scale(3));
}

int TreeView::RowOf(const TreeNode* node) const {
  if (!node) return -1;
  const auto at = std::find(rows_.begin(), rows_.end(), node);
  return at == rows_.end() ? -1 : static_cast<int>(at - rows_.begin());
}

// The levels before an item's own: its depth, and one more for the buttons of the top level.
static int Levels(const TreeNode* node, DWORD style) {
  // Without lines or buttons TVS_LINESATROOT adds no column: a top-level item then has level 0 and
  // its image or label starts at the row's left edge.
  const bool root_buttons = (style & TVS_LINESATROOT) && (style & (TVS_HASLINES | TVS_HASBUTTONS));
  return node->depth + (root_buttons ? 1 : 0);
}

RECT TreeView::RowRect(int row) const {
  const RECT inner = Inner();
  const int y = inner.top + (row - top_) * RowHeight();
  return RECT{inner.left, y, inner.right, y + RowHeight()};
}

RECT TreeView::ButtonRect(int row) const {
  const TreeNode* node = rows_[static_cast<std::size_t>(row)];
  const RECT line = RowRect(row);
  const int levels = Levels(node, static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE)));
  // Forced odd so that the button has a true middle pixel: 18 becomes 19, and the rectangle runs
  // from 9 before the centre to 10 past it.
  const int size = Scale(9) | 1;
  // The button sits in the middle of the last column before the image or label. At level 0 that
  // column lies left of the row, so HitTest and PaintRow use the button only after checking the
  // style.
  const int centre_x = line.left + (levels - 1) * Indent() + Indent() / 2;
  const int centre_y = (line.top + line.bottom) / 2;
  return RECT{centre_x - size / 2, centre_y - size / 2, centre_x + size / 2 + 1, centre_y + size / 2 + 1};
}

RECT TreeView::LabelRect(int row) const {
  const TreeNode* node = rows_[static_cast<std::size_t>(row)];
  const RECT line = RowRect(row);
  int x = line.left + Levels(node, static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE))) * Indent();
  int cx = 0;
  int cy = 0;
  if (images_ && ImageList_GetIconSize(images_, &cx, &cy)) x += cx + Scale(3);
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd_));
  SIZE size{};
  GetTextExtentPoint32(dc, node->text.c_str(), static_cast<int>(node->text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  return RECT{x, line.top, x + size.cx + Scale(4), line.bottom};
}

int TreeView::VisibleRows() const {
  const RECT inner = Inner();
  return std::max(1, static_cast<int>(inner.bottom - inner.top) / RowHeight());
}

void TreeView::SetTop(int row) {
  // The highest top that still fills the page: 10 rows with 4 visible give 6, and fewer rows than
  // the page give 0.
  const int last = std::max(0, static_cast<int>(rows_.size()) - VisibleRows());
  const int top = std::clamp(row, 0, last);
  if (top == top_) return;
  top_ = top;
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void TreeView::EnsureVisible(TreeNode* node) {
  if (!node) return;
  // The ancestors are opened first because a node inside a closed branch has no row for RowOf to
  // find.
  for (TreeNode* up = node->parent; up && up != &root_; up = up->parent)
    if (!(up->state & TVIS_EXPANDED)) Expand(up, TVE_EXPAND, TVC_UNKNOWN);
  const int row = RowOf(node);
  if (row < 0) return;
  if (row < top_) SetTop(row);
  else if (row >= top_ + VisibleRows()) SetTop(row - VisibleRows() + 1);
}

void TreeView::UpdateScrollBar() {
  // The range's end is inclusive, hence the row count less one. With 10 rows and a page of 4 the
  // thumb stops at 9 - 4 + 1 = 6, the same limit SetTop uses.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(static_cast<int>(rows_.size()) - 1, 0),
                  static_cast<UINT>(VisibleRows()), top_, 0};
  SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
}

TreeNode* TreeView::HitTest(POINT point, UINT* flags) const {
  UINT found = TVHT_NOWHERE;
  TreeNode* hit = nullptr;
  const int offset = point.y - Inner().top;
  // A point above the rows has to be ruled out before dividing, since -5 / 18 truncates to 0 and
  // would hit the top row.
  const int row = offset >= 0 && point.y < Inner().bottom ? top_ + offset / RowHeight() : -1;
  if (row >= 0 && row < static_cast<int>(rows_.size())) {
    hit = rows_[static_cast<std::size_t>(row)];
    const RECT button = ButtonRect(row);
    const RECT label = LabelRect(row);
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE));
    const bool has_button = (style & TVS_HASBUTTONS) && HasChildren(hit) &&
                            (hit->depth > 0 || (style & TVS_LINESATROOT));
    if (has_button && point.x >= button.left - Scale(3) && point.x < button.right + Scale(3)) found = TVHT_ONITEMBUTTON;
    else if (point.x >= label.left && point.x < label.right) found = TVHT_ONITEMLABEL;
    else if (images_ && point.x >= label.left - Indent() && point.x < label.left) found = TVHT_ONITEMICON;
    else if (point.x < label.left) found = TVHT_ONITEMINDENT;
    else found = TVHT_ONITEMRIGHT;
  }
  if (flags) *flags = found;
  return hit;
}

void TreeView::OnVScroll(WORD code) {
  const int page = std::max(1, VisibleRows() - 1);
  switch (code) {
    case SB_LINEUP: SetTop(top_ - 1); break;
    case SB_LINEDOWN: SetTop(top_ + 1); break;
    case SB_PAGEUP: SetTop(top_ - page); break;
    case SB_PAGEDOWN: SetTop(top_ + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The position is asked for because the scroll message itself carries just 16 bits of it.
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      if (GetScrollInfo(hwnd_, SB_VERT, &info)) SetTop(info.nTrackPos);
      break;
    }
    case SB_TOP: SetTop(0); break;
    case SB_BOTTOM: SetTop(static_cast<int>(rows_.size())); break;
    default: break;
  }
}

}  // namespace ce::controls
