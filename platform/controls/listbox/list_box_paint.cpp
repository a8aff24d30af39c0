// Painting a list box: its entries in the flat look, or through the owner for owner-drawn lists.
#include "controls/common/control_look.h"
#include "controls/listbox/list_box.h"

namespace ce::controls {

// Draws one row, or hands it to the parent through WM_DRAWITEM. An owner-drawn row gets no
// background or text from here, so the parent must paint all of the rectangle.
void ListBox::PaintItem(HDC dc, int index, const RECT& rect) {
  const bool selected = index == selection_;
  if (style_ & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
    DRAWITEMSTRUCT draw{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(hwnd_)), static_cast<UINT>(index), ODA_DRAWENTIRE,
                        selected ? ODS_SELECTED : 0u, hwnd_, dc, rect,
                        static_cast<ULONG_PTR>(items_.at(index).data)};
    if (!IsWindowEnabled(hwnd_)) draw.itemState |= ODS_DISABLED;
    // Focus is reported on the selected row alone, as the list has no separate caret.
    if (selected && GetFocus() == hwnd_) draw.itemState |= ODS_FOCUS;
    if (HWND parent = GetParent(hwnd_)) SendMessage(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    return;
  }
  FillSolid(dc, rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(!IsWindowEnabled(hwnd_) ? COLOR_GRAYTEXT
                               : selected               ? COLOR_HIGHLIGHTTEXT
                                                        : COLOR_WINDOWTEXT));
  RECT text = rect;
  text.left += Scale(2);
  const std::u16string& label = items_.at(index).text;
  // DT_NOPREFIX shows an ampersand as it is instead of underlining the next character.
  DrawText(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void ListBox::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client{};
  GetClientRect(hwnd_, &client);
  const RECT inner = Inner();
  HGDIOBJ old_font = SelectObject(dc, font_);
  // Saved after the font is selected and before clipping. Restoring removes the clip, which would
  // otherwise cut off the frame, and also undoes colours or objects an owner left selected in the
  // DC.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
  int y = inner.top;
  // The last row may pass the bottom edge; the clip region cuts it off.
  for (int i = top_; i < items_.size() && y < inner.bottom; ++i) {
    const RECT rect{inner.left, y, inner.right, y + ItemHeight(i)};
    PaintItem(dc, i, rect);
    y = rect.bottom;
  }
  // Fills what the rows leave free. This is needed because WM_ERASEBKGND paints nothing.
  if (y < inner.bottom) FillSolid(dc, RECT{inner.left, y, inner.right, inner.bottom}, GetSysColor(COLOR_WINDOW));
  RestoreDC(dc, saved);
  if (style_ & WS_BORDER) {
    // The frame goes round the whole window, its own scroll bar included.
    RECT window{};
    // Screen coordinates are turned into a size placed at the origin, so the frame spans the
    // window's full width and height.
    GetWindowRect(hwnd_, &window);
    DrawFrame(dc, RECT{0, 0, window.right - window.left, window.bottom - window.top}, GetSysColor(COLOR_WINDOWFRAME));
  }
  SelectObject(dc, old_font);
  EndPaint(hwnd_, &ps);
}

}  // namespace ce::controls
