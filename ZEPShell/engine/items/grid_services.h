// GridServices: what a grid asks of the pages around it to fill a widget cell: whether the
// desktop is in author mode and the new widget the user picks. The pages implement it.
#pragma once

#include <memory>

class Container;
class Item;

class GridServices {
 public:
  virtual bool AuthorMode() = 0;
  // The widget picked from the "Add Widget" entries a grid offers (no docks, no grids) in a menu at
  // (x, y) of the main window, made in `grid` there after its dialog's OK; null for none.
  virtual std::unique_ptr<Item> AddWidget(int x, int y, Container& grid) = 0;

 protected:
  ~GridServices() = default;
};

// The pages' services.
GridServices& PageGridServices();
