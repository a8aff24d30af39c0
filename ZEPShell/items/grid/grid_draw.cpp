// Drawing the grid: only the visible window of the content is allocated and drawn.
#include <algorithm>

#include "engine/items/item_host.h"
#include "engine/items/text_item.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "foundation/surfaces/surface.h"
#include "items/grid/grid.h"
#include "items/grid/grid_layout.h"
#include "items/grid/grid_picture.h"

namespace {

// Rectangles that only share an edge do not meet: a cell spanning 0 to 48 is skipped when the view
// starts at 48.
bool Meets(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A raised frame: white along the top and left, black along the bottom row and right column.
void RaisedFrame(HDC dc, const RECT& r) {
  // One pixel short, so white and black never share a pixel: in a 48-pixel cell the top line
  // covers 0 to 46 and the right column lies at 47.
  const int w = r.right - r.left - 1;
  const int h = r.bottom - r.top - 1;
  PatBlt(dc, r.left, r.top, w, 1, WHITENESS);
  PatBlt(dc, r.left, r.top, 1, h, WHITENESS);
  PatBlt(dc, r.left, r.bottom - 1, w, 1, BLACKNESS);
  PatBlt(dc, r.right - 1, r.top, 1, h, BLACKNESS);
}

// A picture larger than the rectangle hangs over evenly on both sides: one 60 pixels wide in a
// 48-pixel cell starts 6 pixels to its left.
void DrawCentred(HDC dc, const DibImage& picture, const RECT& at) {
  if (!picture.IsLoaded()) return;
  picture.Draw(dc, at.left + (at.right - at.left - picture.Width()) / 2,
               at.top + (at.bottom - at.top - picture.Height()) / 2, true);
}

}  // namespace

// Composes the grid in a window of its own size and copies it back in one step. Cells that are
// partly scrolled out are cut off by that window's edges. Later layers cover earlier ones:
// background, gridlines, cells, delete button.
void Grid::Draw(Surface* surface) {
  if (!surface) return;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  Surface& window = KeptSurface(window_, width, height);
  // What lies under the grid shows through.
  BitBlt(window.dc, 0, 0, width, height, surface->dc, rect.left, rect.top, SRCCOPY);
  // The visible part in content coordinates, the same as the cells' rectangles. Whatever is drawn
  // from here on subtracts the scroll offset to reach the window.
  const RECT view{scroll_.x, scroll_.y, scroll_.x + width, scroll_.y + height};
  if (background_.IsLoaded()) {
    const int bw = background_.Width();
    const int bh = background_.Height();
    // Starts at the last tile edge at or above the view so that the pattern scrolls with the
    // content: with tiles 50 high and a scroll of 130, the first tile begins at 100 and is drawn
    // at -30.
    for (int y = view.top / bh * bh; y < view.bottom; y += bh) {
      for (int x = view.left / bw * bw; x < view.right; x += bw) background_.Draw(window.dc, x - scroll_.x, y - scroll_.y, true);
    }
  }
  if (showGridlines) DrawGridlines(window.dc, view);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (Meets(cells[i].rect, view)) DrawCell(window.dc, static_cast<int>(i));
  }
  if (showDeleteIcon) {
    // The button takes the last position of the table, which GridCellCount leaves out of the
    // cells: a grid of 2 x 5 has cells 0 to 8 and the button at 9.
    const RECT last = Shifted(GridCellRect(rows * columns - 1, columns, cellWidth, cellHeight), -scroll_.x, -scroll_.y);
    DrawCentred(window.dc, deleteButton_, last);
  }
  BitBlt(surface->dc, rect.left, rect.top, width, height, window.dc, 0, 0, SRCCOPY);
}

void Grid::DrawGridlines(HDC dc, const RECT& view) {
  const int positions = rows * columns;
  for (int i = 0; i < positions; ++i) {
    // Frames go around existing cells, plus the last position when it carries the delete button
    // and so has no cell.
    if (i >= static_cast<int>(cells.size()) && !(showDeleteIcon && i == positions - 1)) continue;
    const RECT at = GridCellRect(i, columns, cellWidth, cellHeight);
    if (Meets(at, view)) RaisedFrame(dc, Shifted(at, -scroll_.x, -scroll_.y));
  }
}

void Grid::DrawCell(HDC dc, int index) {
  GridCell& cell = cells[index];
  const RECT at = Shifted(cell.rect, -scroll_.x, -scroll_.y);
  // Returns before the overlay below, so delete mode marks filled cells only.
  if (cell.empty) {
    DrawCentred(dc, emptyCell_, at);
    return;
  }
  if (gridType == kGridWidgets) {
    if (cell.item) DrawHostedCell(dc, cell, index, at);
  } else {
    DrawLauncherCell(dc, cell, index, at);
  }
  if (deleteMode_ && deleteOverlay_.IsLoaded()) {
    deleteOverlay_.Draw(dc, at.right - deleteOverlay_.Width(), at.bottom - deleteOverlay_.Height(), true);
  }
}

void Grid::DrawHostedCell(HDC dc, GridCell& cell, int index, const RECT& at) {
  // The hosted item draws in cell coordinates, so it gets a surface of its own over the cell.
  const RECT inner{1, 1, cellWidth - 1, cellHeight - 1};
  if (inner.right <= inner.left || inner.bottom <= inner.top) return;
  Surface& cellSurface = KeptSurface(cellSurface_, cellWidth, cellHeight);
  // Starts from what the window already shows, so the background remains behind transparent parts
  // of the item.
  BitBlt(cellSurface.dc, 0, 0, cellWidth, cellHeight, dc, at.left, at.top, SRCCOPY);
  const RECT whole{0, 0, cellWidth, cellHeight};
  DrawCentred(cellSurface.dc, filledCell_, whole);
  if (showSelection && index == selected_) DrawCentred(cellSurface.dc, selection_, whole);
  // Must come before Draw, as it moves the item.
  if (respectTextAlignment) PlaceByAlignment(*cell.item);
  cell.item->Draw(&cellSurface);
  BitBlt(dc, at.left + inner.left, at.top + inner.top, inner.right - inner.left, inner.bottom - inner.top,
         cellSurface.dc, inner.left, inner.top, SRCCOPY);
}

void Grid::PlaceByAlignment(Item& item) {
  const TextItem* text = AsTextItem(&item);
  // Items other than text widgets stay where they are.
  if (!text) return;
  const RECT* shown = item.GetRect();
  const int width = shown->right - shown->left;
  // Two pixels at 96 dpi, scaled and rounded by the added 48: 120 dpi gives 288 / 96 = 3.
  const int margin = (2 * Host().Metrics().dpiX + 48) / 96;
  int x = margin;
  if (text->Alignment() == kTextAlignCenter) {
    x = (cellWidth - width) / 2;
  } else if (text->Alignment() == kTextAlignRight) {
    x = cellWidth - width - margin;
  }
  item.MoveTo(x, (cellHeight - (shown->bottom - shown->top)) / 2);
}

void Grid::DrawLauncherCell(HDC dc, const GridCell& cell, int index, const RECT& at) {
  DrawCentred(dc, filledCell_, at);
  if (showSelection && index == selected_) DrawCentred(dc, selection_, at);
  const bool pressed = index == pressed_;
  // These two follow the picture's vertical extent for DrawLabel. A contact's picture covers the
  // cell, so there they keep the cell's own values.
  int top = at.top;
  int height = at.bottom - at.top;
  if (gridType == kGridContacts) {
    if (cell.picture.IsLoaded()) {
      // Picks the part of the picture to stretch over the whole cell.
      const RECT source = ContactPictureSource(cell.picture.Width(), cell.picture.Height(), cellWidth, cellHeight);
      cell.picture.DrawStretched(dc, at.left, at.top, cellWidth, cellHeight, source.left, source.top,
                                 source.right - source.left, source.bottom - source.top, true);
    }
  } else {
    // A loaded picture replaces the icon if a custom icon is set and the cell's text names an
    // existing file or folder. While the cell is pressed, the loaded picture is enough, and
    // FitGridPicture shrinks it as feedback.
    const bool custom = cell.picture.IsLoaded() &&
                        ((!cell.customIcon.empty() && (FileExists(cell.text) || DirectoryExists(cell.text))) ||
                         pressed);
    if (custom) {
      const SIZE size = FitGridPicture(cell.picture.Width(), cell.picture.Height(), cellWidth, cellHeight, pressed);
      top = GridPictureTop(at.top, cellHeight, size.cy, manualAlignment, verticalPosition);
      height = size.cy;
      const int left = at.left + (cellWidth - size.cx) / 2;
      if (size.cx == cell.picture.Width() && size.cy == cell.picture.Height()) {
        cell.picture.Draw(dc, left, top, true);
      } else {
        cell.picture.DrawStretched(dc, left, top, size.cx, size.cy, 0, 0, -1, -1, true);
      }
    } else {
      // Set even when there is no icon, so the label keeps its place.
      top = GridPictureTop(at.top, cellHeight, iconSize_, manualAlignment, verticalPosition);
      height = iconSize_;
      if (cell.icon) {
        DrawIconEx(dc, at.left + (cellWidth - iconSize_) / 2, top, cell.icon.get(), iconSize_, iconSize_, 0, nullptr,
                   DI_NORMAL);
      }
    }
  }
  DrawLabel(dc, cell, at, top, height);
}

void Grid::DrawLabel(HDC dc, const GridCell& cell, const RECT& at, int pictureTop, int pictureHeight) {
  if (!showItemName || cell.label.empty()) return;
  // Bookmarks get one line cut with an ellipsis; other labels wrap.
  const UINT format = gridType == kGridBookmarks ? DT_SINGLELINE | DT_END_ELLIPSIS | DT_CENTER : DT_WORDBREAK | DT_CENTER;
  RECT measured{0, 0, cellWidth, cellHeight};
  font.DrawText(dc, cell.label.c_str(), measured, format | DT_CALCRECT, true);
  // Measuring can yield more than the cell's width for a long line; the cap keeps the label inside
  // its cell and gives the ellipsis a limit to cut at.
  const int textWidth = std::min<int>(measured.right - measured.left, cellWidth);
  const int textHeight = measured.bottom - measured.top;
  // 13 pixels at 96 dpi, rounded: 144 dpi gives 1920 / 96 = 20.
  const int gap = (13 * Host().Metrics().dpiY + 48) / 96;
  const int x = at.left + (cellWidth - textWidth) / 2;
  const int y = GridLabelTop(textPosition, at, pictureTop, pictureHeight, textHeight, gap, manualAlignment,
                             verticalPosition);
  RECT place{x, y, x + textWidth, y + textHeight};
  font.DrawText(dc, cell.label.c_str(), place, format, true);
}
