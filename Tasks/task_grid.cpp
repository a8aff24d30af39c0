#include "task_grid.h"

#include <algorithm>

#include "foundation/handles/gdi_handles.h"

namespace tasks {
namespace {

constexpr int kCellWidth = 80;
constexpr int kCellHeight = 67;

// The lowest occupied cell of a column.
int BottomOfColumn(int column, int count, int columns) {
  const int rows = (count - 1 - column) / columns;
  return rows * columns + column;
}

}  // namespace

GridLayout GridLayout::ForScreen(int windowWidth, int dpiX, int dpiY) {
  return GridLayout{windowWidth, foundation::ScalePixels(kCellWidth, dpiX), foundation::ScalePixels(kCellHeight, dpiY)};
}

RECT GridLayout::CellRect(int index) const {
  // A row holds every cell that begins inside the window.
  const int perRow = cellWidth > 0 ? std::max(1, (windowWidth + cellWidth - 1) / cellWidth) : 1;
  const int x = index % perRow * cellWidth;
  const int y = index / perRow * cellHeight;
  return RECT{x, y, x + cellWidth, y + cellHeight};
}

int GridLayout::Columns() const { return cellWidth > 0 ? std::max(1, windowWidth / cellWidth) : 1; }

std::optional<int> MoveTaskSelection(int selected, UINT key, int count, int columns) {
  if (count <= 0) return std::nullopt;
  columns = std::max(1, columns);
  // A list shorter than a row leaves the columns behind its last entry empty.
  const int usedColumns = std::min(columns, count);
  const int index = std::clamp(selected, 0, count - 1);
  const int column = index % columns;
  switch (key) {
    case VK_RIGHT: return (index + 1) % count;
    case VK_LEFT: return (index + count - 1) % count;
    case VK_UP:
      if (index >= columns) return index - columns;
      return BottomOfColumn(column == 0 ? usedColumns - 1 : column - 1, count, columns);
    case VK_DOWN:
      if (index + columns < count) return index + columns;
      return column + 1 >= usedColumns ? 0 : column + 1;
    default: return std::nullopt;
  }
}

}  // namespace tasks
