// The grid's geometry: cells of 80 x 67 pixels at 96 DPI laid out left to right from the window's
// top-left corner, and the selection's moves with the keys. Plain functions of the sizes.
#pragma once

#include <optional>

#include <windows.h>

namespace tasks {

struct GridLayout {
  int windowWidth = 0;
  int cellWidth = 0;
  int cellHeight = 0;

  static GridLayout ForScreen(int windowWidth, int dpiX, int dpiY);

  // Where entry `index` is drawn: after each cell the next starts one cell to the right, or at
  // the left edge one row lower when that would begin at or beyond the window's width.
  RECT CellRect(int index) const;
  // Whole cells across the window, at least one.
  int Columns() const;
};

// Arrow keys on `count` entries in `columns` columns: Right and Left wrap through the list; Up and
// Down move a row, and past the top or the bottom of a column go on in the previous or next
// column. Nothing for other keys or an empty list.
std::optional<int> MoveTaskSelection(int selected, UINT key, int count, int columns);

}  // namespace tasks
