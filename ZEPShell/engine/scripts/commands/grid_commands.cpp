#include "engine/items/grid_item.h"
#include "engine/items/image_item.h"
#include "engine/pages/page.h"
#include "engine/pages/page_manager.h"
#include "engine/scripts/commands/command_arguments.h"
#include "engine/scripts/commands/script_handlers.h"

namespace {

// The grid of that name (any case) on the current page, its docks' children included; null
// without a page or such a grid.
GridItem* GridOnCurrentPage(const std::u16string& name) {
  const PageManager* manager = PageManager::Instance();
  const Page* page = manager ? manager->GetCurrentPage() : nullptr;
  return page ? page->FindGrid(name) : nullptr;
}

}  // namespace

void GridRemoveCommand(int, int, std::u16string& argument, std::int32_t) {
  if (GridItem* grid = GridOnCurrentPage(argument)) grid->ToggleDeleteMode();
}

void ExecGridItemCommand(int, int, std::u16string& argument, std::int32_t) {
  if (GridItem* grid = GridOnCurrentPage(argument)) grid->LaunchSelected();
}

// "grid,image", or one name for a grid and an image of the same name.
void GridContactImageCommand(int, int, std::u16string& argument, std::int32_t) {
  const GridImageNames names = ParseGridImageArgument(argument);
  GridItem* grid = GridOnCurrentPage(names.grid);
  ImageItem* image = grid ? FindImageOnCurrentPage(names.image) : nullptr;
  if (image) grid->ShowSelectionInImage(*image);
}
