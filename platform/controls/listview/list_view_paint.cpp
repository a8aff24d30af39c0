// Painting the list view: the column header, then each visible line (report rows, owner-drawn
// rows or icon cells) down to the bottom of the update area; nothing below it is asked for.
#include <algorithm>

#include "controls/common/control_look.h"
#include "controls/listview/list_view.h"

namespace ce::controls {
namespace {

// Both states get the window fill and the frame, so an unchecked box is complete before the tick
// is reached. The tick is placed from the width alone, also for its heights, so the box is taken
// to be square. A box of 15 by 15 at 0,0 gives the points 3,7 then 6,12 then 12,3.
void DrawCheck(HDC dc, const RECT& box, bool checked) {
  const LookColours colours = Colours();
  FillSolid(dc, box, colours.window);
  DrawFrame(dc, box, colours.frame);
  if (!checked) return;
  // A tick of two strokes, two pixels thick at 96 DPI.
  HPEN pen = CreatePen(PS_SOLID, std::max(1, Scale(2)), colours.text);
  HGDIOBJ old = SelectObject(dc, pen);
  const int w = box.right - box.left;
  const POINT tick[3] = {{box.left + w / 5, box.top + w / 2}, {box.left + w * 2 / 5, box.bottom - w / 4},
                         {box.right - w / 5, box.top + w / 5}};
  Polyline(dc, tick, 3);
  // The old pen goes back first, because GDI should not delete a pen while it is selected into a
  // device context.
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

// This decides what is painted, not what is selected: the item keeps LVIS_SELECTED while the
// highlight is hidden. The row, icon and owner-drawn painters all ask here, so they agree.
bool ListView::ShowsSelection() const { return GetFocus() == hwnd_ || (Style() & LVS_SHOWSELALWAYS); }

void ListView::PaintHeader(HDC dc, const RECT& client) const {
  const int height = HeaderHeight();
  // A height of zero means there is no header to paint.
  if (height == 0) return;
  const LookColours colours = Colours();
  const int top = client.top;
  FillSolid(dc, RECT{client.left, top, client.right, top + height}, colours.face);
  // The last pixel row of the header is its shadow line, which is why the text cells end at height
  // - 1.
  FillSolid(dc, RECT{client.left, top + height - 1, client.right, top + height}, colours.shadow);
  int x = client.left;
  for (const ListViewColumn& column : columns_) {
    // With widths 150 and 60 from x = 0 at 96 DPI, the first text runs from 4 to 148, its
    // separator is the pixel column at 149, and the second cell starts from 150.
    const RECT cell{x + Scale(4), top, x + column.width - Scale(2), top + height - 1};
    DrawControlText(dc, column.text, cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS, true);
    x += column.width;
    FillSolid(dc, RECT{x - 1, top + Scale(2), x, top + height - Scale(2)}, colours.shadow);
  }
}

// The parent does the drawing inside the SendMessage call, so the structure can live on the stack.
// With no parent the row keeps the background that OnPaint filled in.
void ListView::PaintOwnerDrawn(HDC dc, int index, const RECT& row) const {
  HWND parent = GetParent(hwnd_);
  if (!parent) return;
  const UINT state = StateOf(index);
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_LISTVIEW;
  draw.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
  draw.itemID = static_cast<UINT>(index);
  draw.itemAction = ODA_DRAWENTIRE;
  // Selection follows ShowsSelection, but the focus mark needs real focus. With LVS_SHOWSELALWAYS
  // a row can therefore be reported selected and not focused.
  draw.itemState = ((state & LVIS_SELECTED) && ShowsSelection() ? ODS_SELECTED : 0) |
                   ((state & LVIS_FOCUSED) && GetFocus() == hwnd_ ? ODS_FOCUS : 0);
  draw.hwndItem = hwnd_;
  draw.hDC = dc;
  draw.rcItem = row;
  // An owner-data list hands over 0, and items_ is not indexed for it.
  draw.itemData = OwnerData() ? 0 : static_cast<ULONG_PTR>(items_[static_cast<std::size_t>(index)].param);
  SendMessage(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}

// The layers go down in order: selection, check box, icon, texts, focus rectangle. Horizontal
// limits come from ItemRect and the column widths, while the row passed in gives the top and
// bottom.
void ListView::PaintRow(HDC dc, int index, const RECT& row) const {
  const LookColours colours = Colours();
  const ShownItem shown = Show(index, LVIF_TEXT | LVIF_IMAGE);
  const bool selected = (shown.state & LVIS_SELECTED) && ShowsSelection();
  const RECT select = ItemRect(index, LVIR_SELECTBOUNDS);
  if (selected) FillSelection(dc, RECT{select.left, row.top, select.right, row.bottom});
  // State image 2 is the checked one; any other index draws an empty box.
  if (ex_style_ & LVS_EX_CHECKBOXES) DrawCheck(dc, CheckBoxRect(row), (shown.state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2));
  const RECT icon = ItemRect(index, LVIR_ICON);
  if (small_images_ && shown.image >= 0) {
    int cx = 0;
    int cy = 0;
    ImageList_GetIconSize(small_images_, &cx, &cy);
    // The icon is centred in the row's height: 16 pixels in a row of 20 start 2 pixels down.
    ImageList_Draw(small_images_, shown.image, dc, icon.left, row.top + (row.bottom - row.top - cy) / 2,
                   selected ? ILD_SELECTED : ILD_TRANSPARENT);
  }
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  const bool full_row = (ex_style_ & LVS_EX_FULLROWSELECT) != 0;
  // Text is drawn without its own background, otherwise it would cut blocks out of the selection
  // fill.
  SetBkMode(dc, TRANSPARENT);
  const RECT label = ItemRect(index, LVIR_LABEL);
  SetTextColor(dc, selected ? colours.highlight_text : colours.text);
  HGDIOBJ old_font = SelectObject(dc, ControlFont(hwnd_));
  RECT text = Inset(label, Scale(2), 0);
  DrawText(dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &text, format);
  // Column 0 was drawn as the label, so x starts at the second column. With widths 150 and 60 at
  // 96 DPI, the text of column 1 lies from 154 to 208 past the row's left edge. Without columns
  // the loop does not run.
  int x = row.left + (columns_.empty() ? row.right - row.left : columns_.front().width);
  for (std::size_t column = 1; column < columns_.size(); ++column) {
    const ShownItem sub = Show(index, LVIF_TEXT, static_cast<int>(column));
    // Unless LVS_EX_FULLROWSELECT is set, the further columns keep the normal text colour even in
    // a selected row.
    SetTextColor(dc, selected && full_row ? colours.highlight_text : colours.text);
    RECT cell{x + Scale(4), row.top, x + columns_[column].width - Scale(2), row.bottom};
    const UINT align = columns_[column].format == LVCFMT_RIGHT ? DT_RIGHT : columns_[column].format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
    DrawText(dc, sub.text.c_str(), static_cast<int>(sub.text.size()), &cell, format | align);
    x += columns_[column].width;
  }
  SelectObject(dc, old_font);
  if ((shown.state & LVIS_FOCUSED) && GetFocus() == hwnd_) DrawFocus(dc, RECT{select.left, row.top, select.right, row.bottom});
}

void ListView::PaintIcon(HDC dc, int index, const RECT& cell) const {
  const LookColours colours = Colours();
  const ShownItem shown = Show(index, LVIF_TEXT | LVIF_IMAGE);
  const bool selected = (shown.state & LVIS_SELECTED) && ShowsSelection();
  const RECT icon = ItemRect(index, LVIR_ICON);
  if (normal_images_ && shown.image >= 0)
    ImageList_Draw(normal_images_, shown.image, dc, icon.left, icon.top, selected ? ILD_SELECTED : ILD_TRANSPARENT);
  RECT label = Inset(ItemRect(index, LVIR_LABEL), Scale(2), 0);
  // The cell's top cancels out, so the text begins Scale(2) under the icon, whatever top the label
  // rectangle had.
  label.top = cell.top + (icon.bottom - cell.top) + Scale(2);
  HGDIOBJ old_font = SelectObject(dc, ControlFont(hwnd_));
  // DT_CALCRECT draws nothing but overwrites its rectangle, so a copy is measured and the label
  // stays whole for the real drawing.
  RECT measure = label;
  DrawText(dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &measure, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  const int width = std::min(measure.right - measure.left, label.right - label.left);
  // The highlight hugs the centred text with a margin of Scale(1). For a label from 0 to 80 and a
  // text 50 wide, at 96 DPI, it runs from 14 to 66. Its bottom is held to the cell so that a long
  // label does not colour the line below.
  const RECT back{label.left + (label.right - label.left - width) / 2 - Scale(1), label.top,
                  label.left + (label.right - label.left + width) / 2 + Scale(1),
                  std::min(label.top + (measure.bottom - measure.top), static_cast<int>(cell.bottom))};
  if (selected) FillSelection(dc, back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? colours.highlight_text : colours.text);
  DrawText(dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &label, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, old_font);
  if ((shown.state & LVIS_FOCUSED) && GetFocus() == hwnd_) DrawFocus(dc, back);
}

void ListView::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT outer{};
  GetClientRect(hwnd_, &outer);
  const RECT client = Inner();
  // The whole update area is cleared first, which also covers the space after the last line or the
  // last icon.
  FillSolid(dc, ps.rcPaint, GetSysColor(COLOR_WINDOW));
  if (Style() & WS_BORDER) DrawFrame(dc, outer, Colours().frame);
  PaintHeader(dc, client);
  // The clip comes after the frame and the header, which lie outside it. From here on a partly
  // shown line cannot paint over them.
  IntersectClipRect(dc, client.left, ContentTop(), client.right, client.bottom);
  const bool icons = View() == LVS_ICON;
  int y = ContentTop();
  for (int line = top_; line < LineCount() && y < std::min(ps.rcPaint.bottom, client.bottom); ++line) {
    const int height = LineHeight(line);
    if (y + height > ps.rcPaint.top) {
      if (icons) {
        for (int column = 0; column < Columns(); ++column) {
          const int index = line * Columns() + column;
          if (index >= Count()) break;
          const int x = client.left + column * CellWidth();
          PaintIcon(dc, index, RECT{x, y, x + CellWidth(), y + height});
        }
      } else {
        // Outside icon view a line is one item, so the line number serves as the item index.
        const RECT row = ItemRect(line, LVIR_BOUNDS);
        if (OwnerDrawn()) PaintOwnerDrawn(dc, line, row);
        else PaintRow(dc, line, row);
      }
    }
    y += height;
  }
  EndPaint(hwnd_, &ps);
}

}  // namespace ce::controls
