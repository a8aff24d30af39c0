// Where the list view's lines, rows and cells sit, and scrolling by whole lines.
#include <algorithm>

#include "controls/common/control_look.h"
#include "controls/listview/list_view.h"

namespace ce::controls {

// Turns top_, the first shown line, and the heights of lines into rectangles, and turns pen
// positions back into item indexes. A line is one item in report view and one row of cells in icon
// view; LineHeight hides that difference from the scrolling code. ItemRect and ItemAt both count
// from top_ in client coordinates, so they must agree on line heights. Scrolling here goes through
// SetTop, which clamps to LastTop before it moves the bar and repaints.
RECT ListView::Inner() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  return (Style() & WS_BORDER) ? Inset(client, FrameWidth(), FrameWidth()) : client;
}

int ListView::HeaderHeight() const {
  if (View() != LVS_REPORT || (Style() & LVS_NOCOLUMNHEADER)) return 0;
  return TextLineHeight(ControlFont(hwnd_)) + Scale(4);
}

int ListView::DefaultRowHeight() const {
  // The cached height also depends on the check box style, so a change of that style, the font or
  // the small images must set it back to 0.
  if (default_height_ > 0) return default_height_;
  int image = 0;
  int cx = 0;
  if (small_images_) ImageList_GetIconSize(small_images_, &cx, &image);
  const int check = (ex_style_ & LVS_EX_CHECKBOXES) ? CheckBoxSize() : 0;
  default_height_ = std::max({TextLineHeight(ControlFont(hwnd_)), image, check}) + Scale(4);
  return default_height_;
}

int ListView::RowHeight(int index) const {
  if (OwnerDrawn()) {
    // Owner-data rows share one height, which lets UniformLines count them as uniform and ItemRect
    // multiply instead of adding up.
    if (OwnerData()) return data_height_ > 0 ? data_height_ : DefaultRowHeight();
    if (index >= 0 && index < Count() && items_[static_cast<std::size_t>(index)].height > 0)
      return items_[static_cast<std::size_t>(index)].height;
  }
  return DefaultRowHeight();
}

int ListView::CellWidth() const {
  int cx = Scale(32);
  int cy = 0;
  if (normal_images_) ImageList_GetIconSize(normal_images_, &cx, &cy);
  return std::max(cx + Scale(16), Scale(72));
}

int ListView::CellHeight() const {
  int cx = 0;
  int cy = Scale(32);
  if (normal_images_) ImageList_GetIconSize(normal_images_, &cx, &cy);
  return cy + 2 * TextLineHeight(ControlFont(hwnd_)) + Scale(8);
}

int ListView::Columns() const {
  const RECT inner = Inner();
  // At least one column even in a window narrower than a cell, because LineOf, LineCount and
  // ItemRect divide by this.
  return std::max(1, static_cast<int>(inner.right - inner.left) / CellWidth());
}

int ListView::LineCount() const {
  // Rounds up so a part-filled last line counts: 10 items in 4 columns give 13 / 4 = 3 lines.
  if (View() == LVS_ICON) return (Count() + Columns() - 1) / Columns();
  return Count();
}

int ListView::LineOf(int index) const { return View() == LVS_ICON ? index / Columns() : index; }

int ListView::LineHeight(int line) const { return View() == LVS_ICON ? CellHeight() : RowHeight(line); }

int ListView::VisibleLines() const {
  const int height = Inner().bottom - ContentTop();
  int lines = 0;
  for (int used = 0, line = top_; line < LineCount(); ++line) {
    used += LineHeight(line);
    if (used > height) break;
    ++lines;
  }
  // A line cut off at the bottom is not counted, but the result stays at least 1 for the page
  // size.
  return std::max(lines, 1);
}

int ListView::LastTop() const {
  const int height = Inner().bottom - ContentTop();
  const int lines = LineCount();
  // Walks back from the end while whole lines fit: 10 lines of 20 pixels in a height of 90 stop at
  // 6. If not even the last line fits, the final min still leaves it as the top; an empty list
  // gives 0.
  int top = lines;
  int used = 0;
  while (top > 0 && used + LineHeight(top - 1) <= height) used += LineHeight(--top);
  return std::min(top, std::max(lines - 1, 0));
}

RECT ListView::ItemRect(int index, int part) const {
  const RECT client = Inner();
  const int line = LineOf(index);
  int y = ContentTop();
  if (UniformLines()) {
    y += (line - top_) * LineHeight(line);
  } else if (line >= top_) {
    for (int l = top_; l < line; ++l) y += LineHeight(l);
  } else {
    // Owner-drawn heights can differ, so a line above the top is placed by subtracting each height
    // between it and top_.
    for (int l = line; l < top_; ++l) y -= LineHeight(l);
  }
  if (View() == LVS_ICON) {
    const int x = client.left + (index % Columns()) * CellWidth();
    int cx = Scale(32);
    int cy = Scale(32);
    if (normal_images_) ImageList_GetIconSize(normal_images_, &cx, &cy);
    const RECT cell{x, y, x + CellWidth(), y + CellHeight()};
    if (part == LVIR_ICON) return RECT{x + (CellWidth() - cx) / 2, y + Scale(4), x + (CellWidth() + cx) / 2, y + Scale(4) + cy};
    if (part == LVIR_LABEL) return RECT{x, y + Scale(4) + cy, cell.right, cell.bottom};
    return cell;
  }
  int width = 0;
  for (const ListViewColumn& column : columns_) width += column.width;
  if (columns_.empty() || OwnerDrawn()) width = std::max(width, static_cast<int>(client.right - client.left));
  const RECT row{client.left, y, client.left + width, y + RowHeight(index)};
  const int first_column = client.left + (columns_.empty() ? width : columns_.front().width);
  // Without check boxes the rectangle is empty at the row's left edge, so the icon starts there
  // with no special case.
  int x = CheckBoxRect(row).right;
  int cx = 0;
  int cy = 0;
  if (small_images_) ImageList_GetIconSize(small_images_, &cx, &cy);
  const RECT icon{x, y, x + cx, row.bottom};
  switch (part) {
    case LVIR_ICON: return icon;
    case LVIR_LABEL: return RECT{icon.right + (cx ? Scale(2) : 0), y, std::max(first_column, static_cast<int>(icon.right)), row.bottom};
    case LVIR_SELECTBOUNDS:
      // Without full-row selection the bounds leave out the check box and end with the first
      // column, or with the icon if that column is narrower.
      return (ex_style_ & LVS_EX_FULLROWSELECT) ? row : RECT{icon.left, y, std::max(first_column, static_cast<int>(icon.right)), row.bottom};
    default: return row;
  }
}

RECT ListView::CheckBoxRect(const RECT& row) const {
  if (!(ex_style_ & LVS_EX_CHECKBOXES) || View() == LVS_ICON) return RECT{row.left, row.top, row.left, row.bottom};
  const int size = CheckBoxSize();
  const int top = row.top + (row.bottom - row.top - size) / 2;
  return RECT{row.left + Scale(2), top, row.left + Scale(2) + size, top + size};
}

int ListView::ItemAt(POINT point, UINT* flags) const {
  const RECT client = Inner();
  UINT found = LVHT_NOWHERE;
  int hit = -1;
  if (point.y < ContentTop()) {
    found = point.y < 0 ? LVHT_ABOVE : LVHT_NOWHERE;
  } else if (point.y >= client.bottom) {
    found = LVHT_BELOW;
  } else {
    int y = ContentTop();
    for (int line = top_; line < LineCount() && y < client.bottom; ++line) {
      const int height = LineHeight(line);
      if (point.y < y + height) {
        const int column = (point.x - client.left) / CellWidth();
        const int index = View() == LVS_ICON ? line * Columns() + column : line;
        if (index < Count() && point.x >= client.left && (View() != LVS_ICON || column < Columns())) hit = index;
        break;
      }
      y += height;
    }
    if (hit >= 0) {
      const RECT row = ItemRect(hit, LVIR_BOUNDS);
      // The check box zone spans the full row height and runs slightly past the box; OnPenDown
      // toggles the check on that flag.
      const RECT check = CheckBoxRect(row);
      const RECT icon = ItemRect(hit, LVIR_ICON);
      if (View() != LVS_ICON && point.x >= row.right) hit = -1;
      else if (Contains(RECT{row.left, row.top, check.right + Scale(2), row.bottom}, point) && check.right > check.left)
        found = LVHT_ONITEMSTATEICON;
      else if (Contains(icon, point)) found = LVHT_ONITEMICON;
      else found = LVHT_ONITEMLABEL;
    }
  }
  if (flags) *flags = hit >= 0 ? found : (found == LVHT_ONITEMLABEL ? LVHT_NOWHERE : found);
  return hit;
}

void ListView::UpdateScrollBar() {
  if (Style() & LVS_NOSCROLL) return;
  // The range ends at the last line's index: 10 equal lines with 4 visible give a highest position
  // of 9 - 4 + 1 = 6, matching LastTop.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(LineCount() - 1, 0),
                  static_cast<UINT>(VisibleLines()), top_, 0};
  SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
}

void ListView::SetTop(int line) {
  const int top = std::clamp(line, 0, LastTop());
  // An unchanged top updates nothing, so code that alters the line count must refresh the scroll
  // bar itself.
  if (top == top_) return;
  top_ = top;
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListView::EnsureVisible(int index) {
  const int line = LineOf(index);
  if (line < top_) {
    SetTop(line);
    return;
  }
  const int height = Inner().bottom - ContentTop();
  // The lowest top that still shows the whole line, if the current one does not.
  int top = line;
  int used = LineHeight(line);
  while (top > top_ && used + LineHeight(top - 1) <= height) used += LineHeight(--top);
  SetTop(std::max(top, top_));
}

void ListView::OnVScroll(WORD code) {
  // A page keeps one line of overlap, yet moves by at least one line.
  const int page = std::max(1, VisibleLines() - 1);
  switch (code) {
    case SB_LINEUP: SetTop(top_ - 1); break;
    case SB_LINEDOWN: SetTop(top_ + 1); break;
    case SB_PAGEUP: SetTop(top_ - page); break;
    case SB_PAGEDOWN: SetTop(top_ + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The position is read from the scroll bar because the scroll message carries only 16 bits
      // of it.
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd_, SB_VERT, &info);
      SetTop(info.nTrackPos);
      break;
    }
    case SB_TOP: SetTop(0); break;
    case SB_BOTTOM: SetTop(LastTop()); break;
    // SB_ENDSCROLL, sent by OnPenUp after a drag, lands here and moves nothing.
    default: break;
  }
}

void ListView::InvalidateItem(int index) {
  if (index < 0 || index >= Count()) return;
  RECT rect = ItemRect(index, LVIR_BOUNDS);
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (rect.bottom <= 0 || rect.top >= client.bottom) return;
  // Widening to the client's right edge also repaints the cells that follow on the same line in
  // icon view.
  rect.right = std::max(rect.right, client.right);
  InvalidateRect(hwnd_, &rect, TRUE);
}

}  // namespace ce::controls
