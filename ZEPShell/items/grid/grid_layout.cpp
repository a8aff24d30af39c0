/*
 * Computes the grid's geometry from plain numbers, without drawing and without keeping state.
 * Positions count row by row from the top left, and cell rectangles are in content coordinates,
 * which the drawing code shifts by the scroll offset. Further functions fit pictures and labels
 * into a cell, dock the grid within an area and limit scrolling.
 */
#include "items/grid/grid_layout.h"

#include <algorithm>

std::int32_t ClampGridDimension(std::int32_t value, std::int32_t cap) { return std::clamp<std::int32_t>(value, 1, cap); }

// Clamps both dimensions first, so rows or columns of 0 count as 1. One position goes to the
// delete icon: 2 x 5 gives 9 cells, and 1 x 1 gives none.
int GridCellCount(std::int32_t rows, std::int32_t columns, bool deleteIcon) {
  const std::int64_t positions = static_cast<std::int64_t>(ClampGridDimension(rows, kMaxGridRows)) *
                                 ClampGridDimension(columns, kMaxGridColumns);
  return static_cast<int>(std::max<std::int64_t>(0, positions - (deleteIcon ? 1 : 0)));
}

// Needs at least one column, as it divides by it. With 5 columns of 48 x 48, index 7 is row 1,
// column 2: left 96, top 48, right 144, bottom 96.
RECT GridCellRect(int index, int columns, int cellWidth, int cellHeight) {
  const int row = index / columns;
  const int column = index % columns;
  return RECT{column * cellWidth, row * cellHeight, (column + 1) * cellWidth, (row + 1) * cellHeight};
}

SIZE FitGridPicture(int width, int height, int cellWidth, int cellHeight, bool pressed) {
  if (width <= 0 || height <= 0) return SIZE{0, 0};
  if (!pressed && width <= cellWidth && height <= cellHeight) return SIZE{width, height};
  std::int64_t a = 0;
  std::int64_t b = 0;
  if (height < width) {
    // The longer side sets the scale and is never enlarged: 96 x 48 in a 48 x 48 cell becomes 48 x
    // 24, or 40 x 20 while pressed.
    a = std::min(cellWidth, width);
    b = a * height / width;
  } else {
    b = std::min(cellHeight, height);
    a = b * width / height;
  }
  if (pressed) {
    a = a * 5 / 6;
    b = b * 5 / 6;
  }
  return SIZE{static_cast<LONG>(a), static_cast<LONG>(b)};
}

RECT ContactPictureSource(int width, int height, int cellWidth, int cellHeight) {
  const RECT whole{0, 0, width, height};
  if (width <= 0 || height <= 0 || (width == cellWidth && height == cellHeight)) return whole;
  if (width == cellWidth) {
    // The width the picture would have at the cell's height. The surplus is cut equally from both
    // sides and converted back to picture pixels: 48 x 24 in a 48 x 48 cell gives 96, so columns
    // 12 to 36 are shown.
    const std::int64_t s = static_cast<std::int64_t>(cellHeight) * width / height;
    if (s <= cellWidth) return whole;
    const auto shown = static_cast<LONG>(static_cast<std::int64_t>(cellWidth) * width / s);
    const auto from = static_cast<LONG>((s - cellWidth) / 2 * width / s);
    return RECT{from, 0, from + shown, height};
  }
  // The same for the height: 100 x 200 in a 50 x 50 cell gives 100, so rows 50 to 150 are shown.
  const std::int64_t s = static_cast<std::int64_t>(cellWidth) * height / width;
  if (s <= cellHeight) return whole;
  const auto shown = static_cast<LONG>(static_cast<std::int64_t>(cellHeight) * height / s);
  const auto from = static_cast<LONG>((s - cellHeight) / 2 * height / s);
  return RECT{0, from, width, from + shown};
}

int GridPictureTop(int cellTop, int cellHeight, int h, bool manualAlignment, int verticalPosition) {
  // A manual position at or beyond the cell's height is ignored and the picture is centred.
  if (manualAlignment && verticalPosition < cellHeight) return cellTop + verticalPosition;
  return cellTop + (cellHeight - h) / 2;
}

int GridLabelTop(int textPosition, const RECT& cell, int pictureTop, int pictureHeight, int textHeight, int gap,
                 bool manualAlignment, int verticalPosition) {
  switch (textPosition) {
    case 0:
      return std::max<int>(cell.top, pictureTop - gap - textHeight);
    case 1: {
      const int y = pictureTop + pictureHeight + gap;
      // Pulled up to end at the cell's bottom if it would run over: in a cell from 0 to 48, a
      // 12-pixel label due at 53 moves to 36.
      return y + textHeight > cell.bottom ? cell.bottom - textHeight : y;
    }
    default:
      return GridPictureTop(cell.top, cell.bottom - cell.top, textHeight, manualAlignment, verticalPosition);
  }
}

RECT DockGridRect(const RECT& current, SIZE content, SIZE cell, const RECT& area, std::int32_t docking) {
  RECT r = current;
  r.bottom = r.top + std::min<LONG>(content.cy, area.bottom - r.top);
  r.right = r.left + std::min<LONG>(content.cx, area.right - r.left);
  const LONG w = std::max<LONG>(r.right - r.left, 0);
  const LONG h = std::max<LONG>(r.bottom - r.top, 0);
  // Across the docked edge the grid keeps at least one cell: with 40 pixels of room left and
  // 48-pixel cells, it docks 48 wide.
  const LONG wide = std::max<LONG>(w, cell.cx);
  const LONG high = std::max<LONG>(h, cell.cy);
  switch (docking) {
    case 1:
      return RECT{area.left, r.top, area.left + wide, r.top + h};
    case 3:
      return RECT{area.right - wide, r.top, area.right, r.top + h};
    case 4:
      return RECT{r.left, area.top, r.left + w, area.top + high};
    case 2:
      return RECT{r.left, area.bottom - high, r.left + w, area.bottom};
    default:
      return r;
  }
}

// The outer max handles content smaller than the view, where the limit is negative: the offset is
// then 0. Content of 480 in a view of 320 scrolls up to 160.
int ClampGridScroll(int offset, int content, int view) { return std::max(0, std::min(offset, content - view)); }

RECT Shifted(const RECT& r, LONG dx, LONG dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
