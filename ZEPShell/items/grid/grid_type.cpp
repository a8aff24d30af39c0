/*
 * Adds the grid's row to the type table under kGrid; its two factories make a new Grid and a new
 * GridDlg on each call.
 */
#include "items/grid/grid_type.h"

#include <memory>

#include "engine/items/item_factory.h"
#include "items/grid/grid.h"
#include "items/grid/grid_dlg.h"

void RegisterGridType(ItemFactory& table) {
  table.Register({.id = kGrid,
                  .name = u"Grid",
                  .group = WidgetGroup::kMain,
                  .children = ChildrenKind::kGrid,
                  .createItem = []() -> std::unique_ptr<Item> { return std::make_unique<Grid>(); },
                  .createDialog = []() -> std::unique_ptr<ItemDlg> { return std::make_unique<GridDlg>(); }});
}
