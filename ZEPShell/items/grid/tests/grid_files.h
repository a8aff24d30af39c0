// Grid records as the ".item" format lays them out, for the grid's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

#include "engine/serial/tests/device_files.h"

// One cell as it is stored. The defaults give a filled cell that uses its default icon.
struct GridCellFields {
  bool empty = false;
  std::string text{};
  std::string customIcon{};
  std::int32_t contactId = 0;
  bool defaultIcon = true;
};

// The defaults agree with each other: the rectangle is 250 - 10 = 240 wide, which is 5 columns of
// 48, and 68 - 20 = 48 high, which is one row.
struct GridFields {
  RECT rect{10, 20, 250, 68};
  std::int32_t type = 0;
  std::string name = "Apps";
  std::string deleteButton{};
  std::int32_t docking = 0;
  std::int32_t cellWidth = 48;
  std::int32_t cellHeight = 48;
  std::int32_t rows = 1;
  std::int32_t columns = 5;
  bool gridlines = false;
  bool selection = false;
  bool deleteIcon = true;
  std::int32_t cellCount = -1;  // -1: the size of `cells`
  std::vector<GridCellFields> cells{};
  bool tapToAdd = false;
  std::string folder{};
};

// The order of the values is the record's layout, so a value moved or left out shifts everything
// after it. Values without a field in GridFields are written as constants.
inline Bytes GridPayload(const GridFields& f) {
  Bytes cells;
  for (const auto& c : f.cells) {
    cells = Concat({cells, Bytes{c.empty}, WireString(c.text), WireString(c.customIcon), Int32(c.contactId),
                    Bytes{c.defaultIcon}});
  }
  // A `cellCount` of 0 or more is written as given, even when it disagrees with the cells that
  // follow: 9 with two cells gives a record that promises seven too many.
  const auto count = f.cellCount >= 0 ? f.cellCount : static_cast<std::int32_t>(f.cells.size());
  return Concat({Int32(f.rect.left), Int32(f.rect.top), Int32(f.rect.right), Int32(f.rect.bottom), Int32(0),
                 Int32(f.type), WireString(f.name), WireString(""), WireString(""), WireString(""), WireString(""),
                 WireString(""), WireString(f.deleteButton), Int32(f.docking), Int32(f.cellWidth),
                 Int32(f.cellHeight), Int32(f.rows), Int32(f.columns), Bytes{f.gridlines}, Bytes{f.selection},
                 Bytes{f.deleteIcon}, Int32(count), cells, Bytes{f.tapToAdd}, Bytes{0},
                 // Tahoma 6 points, white on black
                 Int32(6), Int32(0), Int32(0xFFFFFF), Int32(0), WireString("Tahoma"), Bytes{0}, Int32(0),
                 WireString(f.folder), Bytes{0}, Int32(1), Bytes{1}, Bytes{0}});
}
