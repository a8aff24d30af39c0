/*
 * Lays out, shows and paints one menu window. LayoutMenu measures the items and gives each a row;
 * CreateMenuWindow makes a window of that size, and MenuWindow paints from the same MenuView,
 * which it points to rather than copies. The view must therefore stay at its address as long as
 * the window lives. A change to its hot row shows at the next repaint, and RowAt turns a point in
 * the window into a row.
 */
#include "menus/menu_window.h"

#include <algorithm>

#include "controls/common/control_look.h"
#include "controls/common/control_state.h"

namespace ce::menus {
namespace {

using controls::Scale;

constexpr LPCWSTR kMenuClass = u"ce_MenuPopup";

// LayoutMenu reserves these columns and PaintRow draws in them, so both must take the sizes from
// here.
int CheckColumn() { return Scale(18); }
int ArrowColumn() { return Scale(16); }
int RowHeight() { return controls::TextLineHeight(controls::DialogFont()) + Scale(8); }
int SeparatorHeight() { return Scale(7); }

int TextWidth(HDC dc, const std::u16string& text) {
  RECT box{0, 0, 0, 0};
  // DT_CALCRECT draws nothing and grows the box to fit, in the font the caller selected.
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_SINGLELINE | DT_CALCRECT);
  return box.right - box.left;
}

class MenuWindow {
 public:
  MenuWindow(HWND hwnd, const CREATESTRUCT& create)
      : hwnd_(hwnd), view_(static_cast<const MenuView*>(create.lpCreateParams)) {}

  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_PAINT: OnPaint(); return 0;
      // OnPaint fills the whole client area, so erasing first would only flicker.
      case WM_ERASEBKGND: return 1;
      case WM_MOUSEACTIVATE: return 3;  // no activation
      default: return DefWindowProc(hwnd_, msg, wp, lp);
    }
  }

 private:
  void OnPaint();
  void PaintRow(HDC dc, int index);

  HWND hwnd_;
  const MenuView* view_;
};

void MenuWindow::PaintRow(HDC dc, int index) {
  const MenuItem& item = view_->items[static_cast<std::size_t>(index)];
  const RECT row = view_->rows[static_cast<std::size_t>(index)];
  if (item.IsSeparator()) {
    const int middle = (row.top + row.bottom) / 2;
    controls::FillSolid(dc, RECT{row.left + Scale(2), middle, row.right - Scale(2), middle + 1}, GetSysColor(COLOR_BTNSHADOW));
    return;
  }
  const bool hot = index == view_->hot;
  controls::FillSolid(dc, row, GetSysColor(hot ? COLOR_HIGHLIGHT : COLOR_MENU));
  const COLORREF ink = GetSysColor(!item.IsEnabled() ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  if (item.flags & MF_CHECKED) {
    // A check: a short and a long stroke.
    const int x = row.left + CheckColumn() / 2 - Scale(4);
    const int y = (row.top + row.bottom) / 2;
    const int stroke = std::max(1, Scale(2));
    // If Scale left sizes alone, the short stroke would take columns 5 to 7 of the row going down
    // and the long one columns 8 to 13 going up.
    for (int i = 0; i < Scale(3); ++i) controls::FillSolid(dc, RECT{x + i, y + i - stroke / 2, x + i + 1, y + i + stroke}, ink);
    for (int i = 0; i < Scale(6); ++i)
      controls::FillSolid(dc, RECT{x + Scale(3) + i, y + Scale(3) - i - stroke, x + Scale(3) + i + 1, y + Scale(3) - i}, ink);
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ink);
  RECT text{row.left + CheckColumn(), row.top, row.right - ArrowColumn(), row.bottom};
  DrawText(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text, DT_SINGLELINE | DT_VCENTER);
  if (item.IsPopup())
    controls::DrawArrow(dc, RECT{row.right - ArrowColumn(), row.top, row.right, row.bottom}, controls::Arrow::kRight, ink);
}

void MenuWindow::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client{};
  GetClientRect(hwnd_, &client);
  controls::FillSolid(dc, client, GetSysColor(COLOR_MENU));
  HGDIOBJ old_font = SelectObject(dc, controls::DialogFont());
  for (int i = 0; i < static_cast<int>(view_->items.size()); ++i) PaintRow(dc, i);
  // The old font goes back before EndPaint releases the device context.
  SelectObject(dc, old_font);
  controls::DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
  EndPaint(hwnd_, &ps);
}

}  // namespace

int MenuView::RowAt(POINT point) const {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RECT& r = rows[i];
    // Right and bottom edges are outside, so a point on the line between two rows belongs to the
    // lower one; the border gives -1.
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}

MenuView LayoutMenu(HMENU menu, std::vector<MenuItem> items) {
  MenuView view;
  view.menu = menu;
  view.items = std::move(items);
  HDC dc = GetDC(nullptr);
  // The same font as in OnPaint, or the widths would not fit the drawn text. Without a device
  // context the minimum width stands.
  HGDIOBJ old_font = dc ? SelectObject(dc, controls::DialogFont()) : nullptr;
  int width = Scale(60);
  for (const MenuItem& item : view.items)
    if (!item.IsSeparator() && dc) width = std::max(width, TextWidth(dc, item.text));
  if (dc) {
    SelectObject(dc, old_font);
    ReleaseDC(nullptr, dc);
  }
  const int border = 1;
  const int row_width = CheckColumn() + width + ArrowColumn();
  int y = border;
  for (const MenuItem& item : view.items) {
    // With rows of 20 and 7 from y 1, the next y values are 21 and 28, and the border makes the
    // height 29.
    const int height = item.IsSeparator() ? SeparatorHeight() : RowHeight();
    view.rows.push_back(RECT{border, y, border + row_width, y + height});
    y += height;
  }
  // An empty menu would be 2 high, so half a row is the least.
  view.size = SIZE{row_width + 2 * border, std::max(y + border, RowHeight() / 2)};
  return view;
}

HWND CreateMenuWindow(const MenuView& view, POINT origin, HWND owner) {
  // The view's address travels as the create parameter. The const_cast is only for that
  // parameter's type; MenuWindow takes the view back as const.
  HWND hwnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kMenuClass, nullptr, WS_POPUP,
                             origin.x, origin.y, view.size.cx, view.size.cy, owner, nullptr, nullptr,
                             const_cast<MenuView*>(&view));
  // Shown without taking activation: the owner keeps the keys, which the tracker reads.
  if (hwnd) SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  return hwnd;
}

namespace {
// The variable exists for its initialiser, which adds the window class during static
// initialisation.
[[maybe_unused]] const bool kRegistered = controls::AddControlClass<MenuWindow>(kMenuClass);
}  // namespace

}  // namespace ce::menus
