// One open level of a popup menu: its items laid out as rows, and the pop-up window that shows
// them with the highlighted row. The tracker owns the view; the window only draws it.
#pragma once

#include <vector>

#include "menus/menu.h"

namespace ce::menus {

struct MenuView {
  HMENU menu = nullptr;
  std::vector<MenuItem> items;
  std::vector<RECT> rows;  // client coordinates, one per item
  SIZE size{};
  int hot = -1;

  // The row under a client point; -1 when none.
  int RowAt(POINT point) const;
};

// Measures the items into rows.
MenuView LayoutMenu(HMENU menu, std::vector<MenuItem> items);

// A shown, topmost, never-active pop-up at `origin` (screen) drawing `view`, which must outlive it.
HWND CreateMenuWindow(const MenuView& view, POINT origin, HWND owner);

}  // namespace ce::menus
