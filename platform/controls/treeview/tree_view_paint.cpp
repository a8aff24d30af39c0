// Painting the tree view's visible rows: dotted lines to the parent and siblings, the plus and
// minus buttons, the image and the label, highlighted on the caret.
#include <algorithm>

#include "controls/common/control_look.h"
#include "controls/treeview/tree_view.h"

namespace ce::controls {
namespace {

// For upright and level lines: equal x values draw down, anything else draws across at y0. Sets
// every second pixel from the smaller end, so the order of the ends does not matter.
void DottedLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
  if (x0 == x1) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); y += 2) SetPixel(dc, x0, y, colour);
  } else {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); x += 2) SetPixel(dc, x, y0, colour);
  }
}

}  // namespace

void TreeView::PaintRow(HDC dc, int row) const {
  const TreeNode* node = rows_[static_cast<std::size_t>(row)];
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE));
  const LookColours colours = Colours();
  const RECT line = RowRect(row);
  const RECT button = ButtonRect(row);
  const int mid_y = (line.top + line.bottom) / 2;
  const bool at_root = node->depth == 0;
  const bool root_marks = !at_root || (style & TVS_LINESATROOT);
  if ((style & TVS_HASLINES) && root_marks) {
    const int x = (button.left + button.right) / 2;
    const auto& siblings = node->parent->children;
    // The vertical line joins this row to its siblings' rows: it stops at the middle for the last
    // child, and starts there for the first top-level item, which has nothing above to join.
    const bool last = siblings.back() == node;
    const bool first_top = at_root && siblings.front() == node;
    DottedLine(dc, x, first_top ? mid_y : line.top, x, last ? mid_y : line.bottom - 1, colours.shadow);
    DottedLine(dc, x, mid_y, x + Indent() / 2, mid_y, colours.shadow);
    // The lines of the ancestors that have later siblings pass through this row.
    int ancestor_x = x - Indent();
    // Each step up the tree moves one column left: for a node at depth 2 with root lines, its
    // parent's line falls one column to the left and its grandparent's two. The loop ends at a
    // node without a parent.
    for (const TreeNode* up = node->parent; up && up->parent && ancestor_x >= 0; up = up->parent, ancestor_x -= Indent()) {
      if (up->depth == 0 && !(style & TVS_LINESATROOT)) break;
      if (up->parent->children.back() != up) DottedLine(dc, ancestor_x, line.top, ancestor_x, line.bottom - 1, colours.shadow);
    }
  }
  if ((style & TVS_HASBUTTONS) && root_marks && HasChildren(node)) {
    // Painted after the lines, so the fill wipes the dots that cross the button.
    FillSolid(dc, button, colours.window);
    DrawFrame(dc, button, colours.shadow);
    const int cx = (button.left + button.right) / 2;
    // When Scale changes nothing the button is 9 wide, so arm is 4 - 2 = 2 and a bar is 5 pixels
    // long, 2 either side of the centre. An open item gets no upright bar, which leaves a minus.
    const int arm = (button.right - button.left) / 2 - Scale(2);
    FillSolid(dc, RECT{cx - arm, mid_y, cx + arm + 1, mid_y + 1}, colours.text);
    if (!(node->state & TVIS_EXPANDED)) FillSolid(dc, RECT{cx, mid_y - arm, cx + 1, mid_y + arm + 1}, colours.text);
  }
  const RECT label = LabelRect(row);
  const bool selected = node == caret_ && (GetFocus() == hwnd_ || (style & TVS_SHOWSELALWAYS));
  if (images_) {
    int cx = 0;
    int cy = 0;
    ImageList_GetIconSize(images_, &cx, &cy);
    ImageList_Draw(images_, node == caret_ ? node->selected_image : node->image, dc, label.left - cx - Scale(2),
                   line.top + (line.bottom - line.top - cy) / 2, ILD_TRANSPARENT);
  }
  if (selected) FillSelection(dc, label);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? colours.highlight_text : colours.text);
  HGDIOBJ old = SelectObject(dc, (node->state & TVIS_BOLD) ? DialogBoldFont() : ControlFont(hwnd_));
  RECT text = Inset(label, Scale(2), 0);
  DrawText(dc, node->text.c_str(), static_cast<int>(node->text.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, old);
  if (node == caret_ && GetFocus() == hwnd_) DrawFocus(dc, label);
}

void TreeView::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  FillSolid(dc, ps.rcPaint, GetSysColor(COLOR_WINDOW));
  RECT outer{};
  GetClientRect(hwnd_, &outer);
  const RECT inner = Inner();
  if (GetWindowLong(hwnd_, GWL_STYLE) & WS_BORDER) DrawFrame(dc, outer, Colours().frame);
  // Set after the frame is drawn, since the frame lies outside the inner rectangle and would be
  // cut off; a partly visible row then cannot paint over it.
  IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
  const int height = RowHeight();
  const int from = std::max(0, static_cast<int>(ps.rcPaint.top - inner.top));
  const int to = static_cast<int>(std::min(ps.rcPaint.bottom, inner.bottom) - inner.top);
  const int first = top_ + from / height;
  // The end is exclusive and rounds up to take in a partly covered row: with height 18 and an area
  // from 20 to 50, 20 / 18 = 1 and 67 / 18 = 3, so rows top_ + 1 and top_ + 2 are drawn.
  const int last = std::min(static_cast<int>(rows_.size()), top_ + (to + height - 1) / height);
  for (int row = first; row < last; ++row) PaintRow(dc, row);
  EndPaint(hwnd_, &ps);
}

}  // namespace ce::controls
