// GridItem: what pages, docks and the script commands ask of a grid, a table of cells that launch
// targets or host one widget each. The grid itself lives with the launcher items; the rest of the
// program reaches it only through this class.
#pragma once

#include <string>

#include <windows.h>

#include "engine/items/container.h"
#include "engine/items/item.h"

class ImageItem;

class GridItem : public Item, public Container {
 public:
  // The name that scripts find the grid by.
  virtual std::u16string GetName() const = 0;
  // The grid's folder is always "Grid_<file number>" below its owner's folder (the theme's
  // "Pinned" folder when pinned). After the owner or the number changed, moves the hosted items'
  // files from `oldFolder` there.
  virtual void Relocate(const std::u16string& oldFolder) = 0;
  // `child`'s rectangle in main-window client coordinates, placed in its cell as the grid shows it
  // (scrolled); false, and `out` unchanged, when no cell holds it.
  virtual bool GetChildRect(Item* child, RECT& out) = 0;
  virtual void ToggleDeleteMode() = 0;
  // Launches what the selected cell holds; nothing without a selection.
  virtual void LaunchSelected() = 0;
  // Shows the selected cell's picture in `image`.
  virtual void ShowSelectionInImage(ImageItem& image) = 0;
  // No cell lies under (x, y) and a tap there toggles delete mode.
  virtual bool IsFreeSpotHit(int x, int y) = 0;
};
