// Filling an empty cell through the pickers.
#include <memory>
#include <utility>

#include "engine/items/grid_services.h"
#include "foundation/files/file_system.h"
#include "items/grid/grid.h"
#include "items/grid/grid_picture.h"

void Grid::FillCell(int index) {
  if (gridType == kGridWidgets && !PageGridServices().AuthorMode()) return;
  if (index < 0) {
    // Stops at the first empty cell; if all are filled, index stays -1 and the check below ends
    // the call.
    for (std::size_t i = 0; i < cells.size() && index < 0; ++i) {
      if (cells[i].empty) index = static_cast<int>(i);
    }
  }
  if (index < 0 || index >= static_cast<int>(cells.size())) return;
  GridCell& cell = cells[index];
  if (gridType == kGridWidgets) {
    AddWidget(index);
    return;
  }
  if (gridType == kGridContacts) {
    auto contact = ChooseGridContact();
    // Cancelling leaves the cell empty and unchanged.
    if (!contact) return;
    cell.contactId = contact->id;
    cell.text = std::move(contact->name);
  } else {
    auto target = ChooseGridTarget(static_cast<GridType>(gridType));
    if (!target) return;
    cell.text = std::move(*target);
  }
  cell.customIcon.clear();
  if (AskForCustomIcon()) {
    if (auto picture = ChooseGridPicture()) cell.customIcon = std::move(*picture);
  }
  cell.empty = false;
  // A custom icon counts only if its file exists; otherwise the cell shows its default.
  cell.defaultIcon = !FileExists(cell.customIcon);
  cell.icon.reset();
  cell.needsReload = true;
  // Saves once the cell's fields are complete, since the grid's record includes its cells.
  SaveSelf();
  LayoutCell(index);
  Invalidate();
}

void Grid::AddWidget(int index) {
  RECT bounds{0, 0, 0, 0};
  GetBounds(bounds);
  const RECT at = cells[index].rect;
  // Lives on the stack, so it can still be asked after the grid is gone. The check after the call
  // must test it before reading any member.
  const std::weak_ptr<char> alive = alive_;
  // Moves the cell from content to owner coordinates: bounds at 100, scroll 30 and a cell at 96
  // give 166.
  std::unique_ptr<Item> item = PageGridServices().AddWidget(bounds.left - scroll_.x + at.left,
                                                            bounds.top - scroll_.y + at.top, *this);
  // A theme reloaded while the menu or the dialog was open has destroyed the grid; the cell may
  // have gone or been filled meanwhile.
  if (!item || alive.expired() || index >= static_cast<int>(cells.size()) || !cells[index].empty) return;
  // Looked up only now, because the cells may have changed during the call.
  GridCell& cell = cells[index];
  cell.item = std::move(item);
  cell.item->owner = this;
  CentreInCell(cell);
  SaveCell(index);
  Invalidate();
}
