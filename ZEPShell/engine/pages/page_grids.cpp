// The page's grid lookups by name, for scripts and the command editor.
#include <cwchar>

#include "engine/items/dock_item.h"
#include "engine/items/grid_item.h"
#include "engine/items/grid_services.h"
#include "engine/items/item_group.h"
#include "engine/pages/new_item.h"
#include "engine/pages/page.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/page_menu_layout.h"
#include "engine/pages/pinned_items.h"
#include "engine/shell/program.h"

namespace {

// The grid itself, or the first grid among a dock's children, that `accept` takes.
template <typename Accept>
GridItem* GridIn(Item* item, const Accept& accept) {
  // A grid answers for itself and ends the search here, accepted or not.
  if (auto* grid = dynamic_cast<GridItem*>(item)) return accept(*grid) ? grid : nullptr;
  if (auto* dock = dynamic_cast<DockItem*>(item)) {
    // Looks one level down only: the dock's direct children, in their order.
    for (const auto& child : dock->Children().children) {
      auto* grid = dynamic_cast<GridItem*>(child.get());
      if (grid && accept(*grid)) return grid;
    }
  }
  return nullptr;
}

class PageGrids final : public GridServices {
 public:
  bool AuthorMode() override {
    const PageManager* manager = PageManager::Instance();
    return manager && manager->authorMode;
  }

  // Null when no menu could be made or nothing was chosen. Otherwise the caller owns the new item,
  // which has the grid as its container.
  std::unique_ptr<Item> AddWidget(int x, int y, Container& grid) override {
    const HMENU menu = CreatePopupMenu();
    if (!menu) return nullptr;
    BuildNewItemMenu(menu, false, false);
    const int command = TheProgram().TrackMenu(menu, x, y);
    // The command number is already held, so the menu can be destroyed before the early return and
    // is freed on both paths.
    DestroyMenu(menu);
    if (command <= 0) return nullptr;
    return CreateNewItem(command, x, y, &grid);
  }
};

}  // namespace

GridServices& PageGridServices() {
  static PageGrids services;
  return services;
}

// Pinned grids, including those in pinned docks, win over the page's own; case does not count.
GridItem* Page::FindGrid(const std::u16string& name) const {
  const auto named = [&name](GridItem& grid) { return _wcsicmp(grid.GetName().c_str(), name.c_str()) == 0; };
  for (const auto& item : PinnedItems()) {
    if (IsPinnedHidden(*item)) continue;
    if (GridItem* grid = GridIn(item.get(), named)) return grid;
  }
  for (const auto& item : items) {
    if (GridItem* grid = GridIn(item.get(), named)) return grid;
  }
  return nullptr;
}

void Page::CollectGridNames(StringList& out) const {
  const auto collect = [&out](GridItem& grid) {
    out.push_back(grid.GetName());
    // Refusing every grid keeps GridIn going through all of a dock's children; returning true
    // would stop it at the first, and a dock with three grids would give one name.
    return false;
  };
  for (const auto& item : items) GridIn(item.get(), collect);
  for (const auto& item : PinnedItems()) {
    if (!IsPinnedHidden(*item)) GridIn(item.get(), collect);
  }
}

// Without a current page the list is left as it was.
void PageManager::GetGridNames(StringList& out) const {
  if (current_) current_->CollectGridNames(out);
}
