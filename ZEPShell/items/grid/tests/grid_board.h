// A 240 x 320 area at the screen's top-left holding a grid under test; it counts the grid's saves.
#pragma once

#include <string>
#include <utility>

#include <windows.h>

#include "engine/items/container.h"

class GridBoard : public Container {
 public:
  explicit GridBoard(std::u16string folder = u"\\grid\\") : folder_(std::move(folder)) {}

  std::u16string GetFolder() override { return folder_; }
  void GetChildArea(RECT& out, Item*) override { out = RECT{0, 0, 240, 320}; }
  void GetBounds(RECT& out) override { out = RECT{0, 0, 240, 320}; }
  void SaveItem(Item*) override { ++saves; }
  void ExportItems() override {}

  int saves = 0;

 private:
  std::u16string folder_;
};
