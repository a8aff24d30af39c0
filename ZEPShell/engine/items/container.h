// Container: what pages, docks and grids offer the items they hold. Containers are never deleted
// through this interface.
#pragma once

#include <string>

#include <windows.h>

#include "engine/items/item_host.h"

class Item;

class Container {
 public:
  // The folder of the children's ".item" and ".script" files.
  virtual std::u16string GetFolder() = 0;
  // The area a child may use, in the children's coordinates.
  virtual void GetChildArea(RECT& out, Item* child) = 0;
  // The container in main-window client coordinates; its top-left is the children's origin.
  virtual void GetBounds(RECT& out) = 0;
  // Writes the child's ".item" file and script, giving it the first free number when it has none.
  virtual void SaveItem(Item* child) = 0;
  // Writes every child into the open theme file, recursing into child containers.
  virtual void ExportItems() = 0;
  // What the children ask of the program; a container inside another passes its owner's on.
  virtual ItemHost& Host() { return StandardItemHost(); }

 protected:
  ~Container() = default;
};
