/*
 * Implements a table of cells on a page that holds launchable entries or, in a widget grid, hosted
 * items with files of their own. Serialize reads the record, OnLoaded loads the hosted items, and
 * Rebuild then brings the cell count, pictures and position into line with the settings. Input
 * arrives in the owner's coordinates and is turned into a cell index through the scroll offset;
 * hosted items see points relative to their cell. The cells vector is the shared state: selected_
 * and pressed_ index into it, with -1 for none, and a cell may be filled yet have no item.
 */
#include "items/grid/grid.h"

#include <algorithm>
#include <utility>

#include "engine/export/theme_file_writer.h"
#include "engine/items/dock_item.h"
#include "engine/items/dock_services.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_host.h"
#include "engine/scripts/item_script.h"
#include "engine/serial/serial_file.h"
#include "engine/serial/serial_reader.h"
#include "engine/serial/serializer.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/shell_context.h"
#include "engine/shell/system_event_kind.h"
#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"
#include "foundation/files/path_text.h"
#include "foundation/surfaces/surface.h"
#include "foundation/text/string_helpers.h"
#include "items/grid/grid_layout.h"
#include "items/grid/grid_picture.h"

namespace {

// The right and bottom edges are excluded, so a point on the border between two cells belongs to
// one of them only.
bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

std::u16string NumberedPath(const std::u16string& folder, int number, const char16_t* extension) {
  std::u16string path;
  FormatText(path, u"%s%d%s", AddBackslash(folder).c_str(), number, extension);
  return path;
}

}  // namespace

Grid::Grid() {
  const ScreenMetrics& metrics = Host().Metrics();
  // Scales 48 units at 96 dpi to the screen; adding 48, half the divisor, rounds to the nearest
  // pixel. At 131 dpi that is (6288 + 48) / 96 = 66, where plain division would give 65.
  cellWidth = (48 * metrics.dpiX + 48) / 96;
  cellHeight = (48 * metrics.dpiY + 48) / 96;
  font.Create(u"Tahoma", 6, 0, 1);
  font.textColor = 0xFFFFFF;
}

// Hosted items go before the grid's own parts: none of them may outlive their owner.
Grid::~Grid() {
  // The refresh callback holds this grid's pointer, so the subscription ends before anything it
  // could reach is taken down.
  refresh_.Release();
  for (auto& cell : cells) cell.item.reset();
}

// A widget cell's text is a file number that counts only inside this grid's folder, so a copied
// record would not bring its items along.
bool Grid::CanCopy() { return gridType != kGridWidgets; }

std::u16string Grid::GetDescription() { return name; }

// Never the folder a record names: "Grid_<number>" below the theme's "Pinned" folder for a pinned
// grid, else below the owner's folder.
std::u16string Grid::GetFolder() {
  std::u16string parent;
  if (pinned) {
    parent = AddBackslash(GetThemeFolder()) + u"Pinned";
  } else if (owner) {
    parent = owner->GetFolder();
  }
  std::u16string result;
  FormatText(result, u"%sGrid_%d\\", AddBackslash(parent).c_str(), fileNumber);
  return result;
}

// Call this after the number, owner or pinned flag has changed, with the folder as it was before:
// GetFolder already answers with the new place. The parent is created first because MoveFile does
// not make missing folders. If there is no old folder, nothing happens.
void Grid::Relocate(const std::u16string& oldFolder) {
  const std::u16string from = StripTrailingBackslash(oldFolder);
  const std::u16string to = StripTrailingBackslash(GetFolder());
  if (from.empty() || from == to || !DirectoryExists(from)) return;
  CreateFolderPath(GetParentFolder(to));
  MoveFile(from.c_str(), to.c_str());
}

// A hosted item is placed relative to its own cell, so its area starts at 0,0 and has the cell's
// size. Any other child, or null, gets the grid's rectangle.
void Grid::GetChildArea(RECT& out, Item* child) {
  for (const auto& cell : cells) {
    if (child && cell.item.get() == child) {
      out = RECT{0, 0, cell.rect.right - cell.rect.left, cell.rect.bottom - cell.rect.top};
      return;
    }
  }
  out = rect;
}

void Grid::GetBounds(RECT& out) {
  RECT bounds{0, 0, 0, 0};
  if (owner) owner->GetBounds(bounds);
  out = RECT{rect.left + bounds.left, rect.top + bounds.top, rect.right + bounds.left, rect.bottom + bounds.top};
}

// Adds up the owner's origin, the grid's position less the scroll offset, the cell's offset and
// the item's place in the cell. With owner 10, grid 20, scroll 5, cell 48 and item 4, the left
// edge is 10 + 20 - 5 + 48 + 4 = 77. Returns false and leaves out alone for a null or foreign
// child.
bool Grid::GetChildRect(Item* child, RECT& out) {
  for (const auto& cell : cells) {
    if (!child || cell.item.get() != child) continue;
    RECT bounds{0, 0, 0, 0};
    if (owner) owner->GetBounds(bounds);
    const LONG dx = bounds.left + rect.left - scroll_.x + cell.rect.left;
    const LONG dy = bounds.top + rect.top - scroll_.y + cell.rect.top;
    const RECT* at = child->GetRect();
    out = RECT{at->left + dx, at->top + dy, at->right + dx, at->bottom + dy};
    return true;
  }
  return false;
}

void Grid::SaveItem(Item* child) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (child && cells[i].item.get() == child) {
      SaveCell(static_cast<int>(i));
      return;
    }
  }
}

void Grid::SaveCell(int index) {
  if (index < 0 || index >= static_cast<int>(cells.size()) || !cells[index].item) return;
  GridCell& cell = cells[index];
  // The item is saved before its fileNumber is read, so the cell text carries the number that
  // holds after the save. SaveSelf comes last, because the grid record must contain that text for
  // LoadHostedItems to find the file again.
  PageDockServices().SaveChild(*cell.item, GetFolder());
  cell.empty = false;
  FormatText(cell.text, u"%d", cell.item->fileNumber);
  SaveSelf();
}

// The owner writes the grid's record; a grid without an owner is not saved.
void Grid::SaveSelf() {
  if (owner) owner->SaveItem(this);
}

void Grid::ExportItems() {
  if (gridType != kGridWidgets) return;
  const std::u16string here = GetFolder();
  for (auto& cell : cells) {
    if (cell.empty || !cell.item) continue;
    WriteThemeItem(NumberedPath(here, cell.item->fileNumber, u".item"), cell.item.get());
  }
}

// Docking fixes one axis and leaves the other to the caller: 1 is left, 2 bottom, 3 right, 4 top.
// In an area ending at 240, a grid 96 wide docked right gets x = 144 whatever x was passed. The
// size stays as it is.
void Grid::MoveTo(int x, int y) {
  RECT area{0, 0, 0, 0};
  if (owner) owner->GetChildArea(area, this);
  const LONG w = rect.right - rect.left;
  const LONG h = rect.bottom - rect.top;
  switch (docking) {
    case 1: x = 0; break;
    case 2: y = area.bottom - h; break;
    case 3: x = area.right - w; break;
    case 4: y = 0; break;
    default: break;
  }
  rect = RECT{x, y, x + w, y + h};
}

// The same calls read and write, so their order is the record format: moving, adding or dropping
// one shifts all the fields behind it. The number of cells read may differ from rows times
// columns; Rebuild settles that later.
void Grid::Serialize(ISerializer* serializer) {
  Item::Serialize(serializer);
  const bool reading = serializer->Reading();
  const bool exporting = serializer->Mode() == SerialMode::kExport;
  serializer->SerializeInt(gridType);
  serializer->SerializeString(name);
  serializer->SerializeString(backgroundPath);
  serializer->SerializeString(emptyCellPath);
  serializer->SerializeString(filledCellPath);
  serializer->SerializeString(selectionPath);
  serializer->SerializeString(deleteOverlayPath);
  serializer->SerializeString(deleteButtonPath);
  serializer->SerializeInt(docking);
  serializer->SerializeInt(cellWidth);
  serializer->SerializeInt(cellHeight);
  serializer->SerializeInt(rows);
  serializer->SerializeInt(columns);
  serializer->SerializeBool(showGridlines);
  serializer->SerializeBool(showSelection);
  serializer->SerializeBool(showDeleteIcon);
  if (reading) {
    // Starts at zero so that a failed read of the count yields no cells.
    std::int32_t count = 0;
    serializer->SerializeInt(count);
    cells.clear();
    // No more cells than the largest table; a record that ends early stops at its last whole cell.
    const int cap = GridCellCount(kMaxGridRows, kMaxGridColumns, false);
    for (std::int32_t i = 0; i < count && i < cap && !serializer->Failed(); ++i) {
      GridCell& cell = cells.emplace_back();
      serializer->SerializeBool(cell.empty);
      serializer->SerializeString(cell.text);
      serializer->SerializeString(cell.customIcon);
      serializer->SerializeInt(cell.contactId);
      serializer->SerializeBool(cell.defaultIcon);
      if (serializer->Failed()) {
        cells.pop_back();
        break;
      }
    }
  } else {
    auto count = static_cast<std::int32_t>(cells.size());
    serializer->SerializeInt(count);
    for (auto& cell : cells) {
      // Contact ids do not travel between devices.
      bool empty = cell.empty || (exporting && gridType == kGridContacts);
      serializer->SerializeBool(empty);
      serializer->SerializeString(cell.text);
      serializer->SerializeString(cell.customIcon);
      serializer->SerializeInt(cell.contactId);
      serializer->SerializeBool(cell.defaultIcon);
    }
  }
  serializer->SerializeBool(tapEmptyToAdd);
  serializer->SerializeBool(executeScriptOnTap);
  serializer->SerializeFont(font);
  serializer->SerializeBool(manualAlignment);
  serializer->SerializeInt(verticalPosition);
  // When reading, the stored folder is taken into a throwaway string just to step past it;
  // GetFolder works the folder out afresh.
  std::u16string stored = reading ? std::u16string() : GetFolder();
  serializer->SerializeString(stored);
  serializer->SerializeBool(showItemName);
  serializer->SerializeInt(textPosition);
  serializer->SerializeBool(allowScrolling);
  serializer->SerializeBool(respectTextAlignment);
  if (reading) {
    // The dimensions come from a file, so they are limited here before LoadHostedItems uses the
    // cell size for centring.
    rows = ClampGridDimension(rows, kMaxGridRows);
    columns = ClampGridDimension(columns, kMaxGridColumns);
    cellWidth = ClampGridDimension(cellWidth, kMaxGridCellSize);
    cellHeight = ClampGridDimension(cellHeight, kMaxGridCellSize);
  }
  if (exporting) ExportItems();
  SerializeItemScript(script, serializer, *this);
}

// The hosted items must exist before Rebuild, which centres them and, through LayoutCell, clears
// the needsReload flag that LoadHostedItems looks at. The refresh subscription comes last, once
// there is a layout to dock.
void Grid::OnLoaded() {
  // Other grids keep what an emptied cell held, hidden by its flag.
  if (gridType == kGridWidgets) LoadHostedItems();
  Rebuild();
  refresh_ = Host().SubscribeEvent(kEventRefresh, OnUiThread([this] { ApplyDocking(); }));
}

void Grid::LoadHostedItems() {
  const std::u16string here = GetFolder();
  for (auto& cell : cells) {
    if (cell.empty) {
      cell.item.reset();
      cell.text.clear();
      cell.customIcon.clear();
      cell.contactId = 0;
    } else if (gridType == kGridWidgets && cell.needsReload && !cell.item) {
      // The cell text names the file to load from the grid's folder. If that yields no item, the
      // cell stays filled but without one, which is why the input methods check both the flag and
      // the pointer.
      cell.item = LoadHostedItem(here, cell.text, *this);
      if (cell.item) CentreInCell(cell);
    }
    cell.needsReload = false;
  }
}

// An item 32 wide in a cell of 48 gets x = (48 - 32) / 2 = 8; one that is 60 wide gets -6 and
// sticks out on both sides. A manual vertical position counts only if it lies above the cell's
// bottom edge, otherwise the item is centred there too.
void Grid::CentreInCell(GridCell& cell) {
  if (!cell.item) return;
  const RECT* at = cell.item->GetRect();
  const int x = (cellWidth - (at->right - at->left)) / 2;
  const int y = manualAlignment && verticalPosition < cellHeight ? verticalPosition
                                                                  : (cellHeight - (at->bottom - at->top)) / 2;
  cell.item->MoveTo(x, y);
}

// Gives up pictures and surfaces but keeps the cells and their hosted items, which are told to
// unload themselves. The unloaded_ flag set at the end is what lets Reload act.
void Grid::Unload() {
  for (DibImage* picture : {&background_, &emptyCell_, &filledCell_, &selection_, &deleteOverlay_, &deleteButton_}) {
    picture->Free();
  }
  window_.reset();
  cellSurface_.reset();
  if (gridType == kGridWidgets) {
    for (auto& cell : cells) {
      cell.picture.Free();
      cell.icon.reset();
      cell.needsReload = true;
      if (cell.item) cell.item->Unload();
    }
  }
  unloaded_ = true;
}

void Grid::Reload() {
  if (!unloaded_) return;
  if (gridType == kGridWidgets) {
    for (auto& cell : cells) {
      // Hosted items come back first, because Rebuild centres them by their rectangles.
      if (!cell.empty && cell.item) cell.item->Reload();
    }
  }
  Rebuild();
  unloaded_ = false;
}

// Brings the cells into line with the current settings and can be run again after any change to
// them. The dimensions are limited first, as the cell count and the generated pictures depend on
// them; icon size is settled before LayoutCell, which needs it, and Relayout closes the run.
void Grid::Rebuild() {
  deleteMode_ = false;
  rows = ClampGridDimension(rows, kMaxGridRows);
  columns = ClampGridDimension(columns, kMaxGridColumns);
  cellWidth = ClampGridDimension(cellWidth, kMaxGridCellSize);
  cellHeight = ClampGridDimension(cellHeight, kMaxGridCellSize);
  const auto count = static_cast<std::size_t>(GridCellCount(rows, columns, showDeleteIcon));
  for (auto& cell : cells) {
    cell.picture.Free();
    cell.icon.reset();
    cell.needsReload = true;
    if (gridType == kGridWidgets && !cell.empty) CentreInCell(cell);
  }
  // Removed cells take their hosted items' files with them.
  while (cells.size() > count) {
    // Emptying needs the cell's text to find the files, so it comes before pop_back. Working from
    // the back keeps the remaining indexes valid.
    EmptyCell(static_cast<int>(cells.size()) - 1);
    cells.pop_back();
  }
  cells.resize(count);
  // A selection or press on a cell that is gone falls back to none, since both values are used as
  // indexes.
  if (selected_ >= static_cast<int>(count)) selected_ = -1;
  if (pressed_ >= static_cast<int>(count)) pressed_ = -1;
  LoadPictures();
  // Large icons are used only if both directions have room: with 32-pixel system icons a 48 by 48
  // cell gets them, while a 48 by 24 cell gets small ones.
  const bool fits = cellWidth >= GetSystemMetrics(SM_CXICON) && cellHeight >= GetSystemMetrics(SM_CYICON);
  smallIcons_ = !fits;
  iconSize_ = GetSystemMetrics(fits ? SM_CXICON : SM_CXSMICON);
  for (std::size_t i = 0; i < cells.size(); ++i) LayoutCell(static_cast<int>(i));
  Relayout();
}

void Grid::LoadPictures() {
  const std::u16string app = AddBackslash(GetAppFolder());
  // Tries the chosen picture first and then the fallback, so a path that does not load has the
  // same effect as no path where a fallback exists.
  const auto load = [](DibImage& picture, const std::u16string& path, const std::u16string& fallback) {
    picture.Free();
    if (!path.empty()) picture.Load(path.c_str(), 1.0, false);
    if (!picture.IsLoaded() && !fallback.empty()) picture.Load(fallback.c_str(), 1.0, false);
  };
  load(background_, backgroundPath, u"");
  load(emptyCell_, emptyCellPath, tapEmptyToAdd ? app + u"grid_empty.png" : u"");
  load(filledCell_, filledCellPath, u"");
  load(selection_, selectionPath, u"");
  // With no selection picture loaded, a translucent block in the system highlight colour is made
  // at cell size. It therefore has to be rebuilt when the cell size changes.
  if (!selection_.IsLoaded() && showSelection && selection_.Create(cellWidth, cellHeight, 24, false)) {
    selection_.Fill(GetSysColor(COLOR_HIGHLIGHT));
    selection_.SetConstantAlpha(128);
  }
  load(deleteOverlay_, deleteOverlayPath, app + u"grid_delete.png");
  load(deleteButton_, deleteButtonPath, app + u"grid_deletemode.png");
}

// The rectangle is computed on each call, the picture and label only while needsReload is set.
// Clearing the flag at the end means a caller that changes a cell's icon has to set it again
// first.
void Grid::LayoutCell(int index) {
  if (index < 0 || index >= static_cast<int>(cells.size())) return;
  GridCell& cell = cells[index];
  cell.rect = GridCellRect(index, columns, cellWidth, cellHeight);
  if (!cell.empty && cell.needsReload) {
    BuildCellPicture(cell, static_cast<GridType>(gridType), smallIcons_);
    cell.label = gridType == kGridShortcuts || gridType == kGridBookmarks ? GridCellLabel(cell.text) : cell.text;
    // A cell that got no picture receives a grey square in its place, except in widget grids and
    // for shortcuts without a custom icon.
    const bool wantsPicture = gridType != kGridShortcuts || !cell.customIcon.empty();
    if (gridType != kGridWidgets && !cell.picture.IsLoaded() && wantsPicture &&
        cell.picture.Create(iconSize_, iconSize_, 24, false)) {
      cell.picture.Fill(0x808080);
    }
  }
  cell.needsReload = false;
}

// The content size is that of the whole table, so 4 columns and 3 rows of 48 give 192 by 144; the
// visible rectangle may be smaller, and the scrolling code compares the two. Without an owner the
// grid's own rectangle serves as the area.
void Grid::Relayout() {
  content_ = SIZE{columns * cellWidth, rows * cellHeight};
  RECT area = rect;
  if (owner) owner->GetChildArea(area, this);
  rect = DockGridRect(rect, content_, SIZE{cellWidth, cellHeight}, area, docking);
  Invalidate();
}

void Grid::ApplyDocking() {
  RECT area{0, 0, 0, 0};
  if (!owner) return;
  owner->GetChildArea(area, this);
  if (docking != 0) MoveTo(rect.left, rect.top);
  // Edges are trimmed one by one, so the grid shrinks rather than moves: a span of 200 to 260 in
  // an area ending at 240 becomes 200 to 240. The hidden part can then be reached by scrolling if
  // that is allowed.
  if (rect.left < 0) rect.left = 0;
  if (rect.top < 0) rect.top = 0;
  if (rect.right > area.right) rect.right = area.right;
  if (rect.bottom > area.bottom) rect.bottom = area.bottom;
}

// A drag may leave a docked grid away from its edge, so its rectangle is worked out anew.
void Grid::EndDrag() {
  Item::EndDrag();
  Relayout();
}

// Turns a point in the owner's coordinates into one in the unscrolled table. With x = 30, scroll
// 48 and a left edge of 10 the result is 68, which in 48-pixel cells is the second column.
POINT Grid::ContentPoint(int x, int y) const { return POINT{x + scroll_.x - rect.left, y + scroll_.y - rect.top}; }

// The index must be valid, as it is not checked here; callers take it from CellAt and rule out -1
// first.
POINT Grid::CellPoint(int index, int x, int y) const {
  const POINT p = ContentPoint(x, y);
  return POINT{p.x - cells[index].rect.left, p.y - cells[index].rect.top};
}

int Grid::CellAt(int x, int y) const {
  const POINT p = ContentPoint(x, y);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (Contains(cells[i].rect, p.x, p.y)) return static_cast<int>(i);
  }
  return -1;
}

// Mirrors OnTap, where a tap outside the cells switches delete mode only if the delete icon is
// shown.
bool Grid::IsFreeSpotHit(int x, int y) { return CellAt(x, y) < 0 && showDeleteIcon; }

void Grid::ToggleDeleteMode() {
  // With no cells there is nothing to delete, so the mode is forced off instead of toggled.
  deleteMode_ = cells.empty() ? false : !deleteMode_;
  Invalidate();
}

bool Grid::WantsCapture(int, int) {
  return allowScrolling && (rect.right - rect.left < content_.cx || rect.bottom - rect.top < content_.cy);
}

// Sets the point the first OnCaptureMove measures from, so it has to run before any move.
void Grid::BeginCapture(int x, int y) { last_ = POINT{x, y}; }

void Grid::OnCaptureMove(int x, int y) {
  // The content follows the finger: moving from 100 to 90 adds 10 to the scroll offset. As last_
  // advances with each move, turning back at a limit scrolls at once instead of first making up
  // the overshoot.
  scroll_.x = ClampGridScroll(scroll_.x + last_.x - x, content_.cx, rect.right - rect.left);
  scroll_.y = ClampGridScroll(scroll_.y + last_.y - y, content_.cy, rect.bottom - rect.top);
  last_ = POINT{x, y};
  Invalidate();
  Host().UpdateNow();
}

void Grid::InvalidateCell(int index) {
  if (index < 0 || index >= static_cast<int>(cells.size())) return;
  RECT bounds{0, 0, 0, 0};
  if (owner) owner->GetBounds(bounds);
  const RECT area = Shifted(cells[index].rect, bounds.left + rect.left - scroll_.x, bounds.top + rect.top - scroll_.y);
  Host().InvalidateArea(area);
}

// In a widget grid the item and script files are deleted as well, so the number is taken from the
// text before that is cleared. Other grids set only the flag and keep the contents. The index is
// not checked and the grid record is not saved here; OnTap does that itself afterwards.
void Grid::EmptyCell(int index) {
  GridCell& cell = cells[index];
  if (gridType == kGridWidgets) {
    if (const auto number = HostedItemNumber(cell.text); number && !cell.empty) {
      const std::u16string here = GetFolder();
      DeleteFile(NumberedPath(here, *number, u".item").c_str());
      DeleteFile(NumberedPath(here, *number, u".script").c_str());
    }
    cell.item.reset();
    cell.text.clear();
  }
  cell.empty = true;
}

void Grid::RemoveAllCells() {
  // Going through EmptyCell removes the hosted items' files, which clearing the vector alone would
  // leave behind.
  for (std::size_t i = 0; i < cells.size(); ++i) EmptyCell(static_cast<int>(i));
  cells.clear();
  selected_ = -1;
  pressed_ = -1;
}

// The order of the checks decides what a tap means: outside the cells, empty cell, delete mode,
// script, hosted item, launch. An empty cell thus never reaches the delete step, and in delete
// mode nothing is launched.
void Grid::OnTap(int x, int y) {
  const int index = CellAt(x, y);
  if (index < 0) {
    if (showDeleteIcon) ToggleDeleteMode();
    return;
  }
  // Selected before anything runs, so that LaunchSelected and ShowSelectionInImage called from the
  // script act on the tapped cell.
  selected_ = index;
  Invalidate();
  GridCell& cell = cells[index];
  if (cell.empty) {
    if (tapEmptyToAdd) FillCell(index);
    return;
  }
  if (deleteMode_) {
    EmptyCell(index);
    SaveSelf();
    // Delete mode covers a single cell; the next deletion needs it switched on again.
    deleteMode_ = false;
    Invalidate();
    return;
  }
  if (gridType != kGridWidgets && executeScriptOnTap) {
    // The script runs from a copy, so steps that change this grid's script do not alter the list
    // being run.
    const Script steps = script;
    Host().RunScript(x, y, steps, this, u"");
    return;
  }
  if (gridType == kGridWidgets) {
    if (cell.item) cell.item->Activate();
    return;
  }
  LaunchCell(cell);
}

void Grid::LaunchCell(GridCell& cell) { LaunchGridCell(static_cast<GridType>(gridType), cell.text, cell.contactId); }

void Grid::LaunchSelected() {
  if (selected_ < 0 || selected_ >= static_cast<int>(cells.size())) return;
  GridCell& cell = cells[selected_];
  if (gridType == kGridWidgets) {
    if (!cell.item) return;
    const RECT* at = cell.item->GetRect();
    // A hosted item is tapped at its middle, in cell coordinates: one reaching from 8 to 40 gets x
    // = 24.
    cell.item->OnTap((at->left + at->right) / 2, (at->top + at->bottom) / 2);
    return;
  }
  LaunchCell(cell);
}

void Grid::ShowSelectionInImage(ImageItem& image) {
  if (selected_ < 0 || selected_ >= static_cast<int>(cells.size())) return;
  ShowCellInImage(static_cast<GridType>(gridType), cells[selected_].picture, cells[selected_].contactId, image);
}

// Hosted items decide for themselves, by a point relative to their cell; in other grids a filled
// cell is enough.
bool Grid::HandlesHold(int x, int y) {
  const int index = CellAt(x, y);
  if (index < 0 || cells[index].empty) return false;
  if (gridType != kGridWidgets) return true;
  if (!cells[index].item) return false;
  const POINT p = CellPoint(index, x, y);
  return cells[index].item->HandlesHold(p.x, p.y);
}

void Grid::OnHold(int x, int y) {
  const int index = CellAt(x, y);
  if (index < 0 || cells[index].empty) return;
  if (gridType == kGridWidgets) {
    if (!cells[index].item) return;
    const POINT p = CellPoint(index, x, y);
    cells[index].item->OnHold(p.x, p.y);
    return;
  }
  RECT bounds{0, 0, 0, 0};
  GetBounds(bounds);
  // GetBounds has already added rect.left, so subtracting it leaves the owner's origin, to which x
  // is relative. With owner 10, grid 20 and x = 50 this is 30 - 20 + 50 = 60.
  const int command = AskIconChange(bounds.left - rect.left + x, bounds.top - rect.top + y);
  if (command != 0) ChangeIcon(index, command);
}

// Cancelling the picture choice leaves the cell untouched and unsaved. Any command other than
// kCustomizeIcon restores the default icon.
void Grid::ChangeIcon(int index, int command) {
  GridCell& cell = cells[index];
  if (command == kCustomizeIcon) {
    auto chosen = ChooseGridPicture();
    if (!chosen) return;
    cell.icon.reset();
    cell.defaultIcon = false;
    cell.customIcon = std::move(*chosen);
  } else {
    cell.icon.reset();
    cell.defaultIcon = true;
    cell.picture.Free();
    cell.customIcon.clear();
  }
  // LayoutCell skips the picture unless this is set.
  cell.needsReload = true;
  SaveSelf();
  LayoutCell(index);
  Invalidate();
}

bool Grid::AddMenuItems(HMENU menu, int x, int y) {
  if (gridType != kGridWidgets) return false;
  const int index = CellAt(x, y);
  if (index < 0 || cells[index].empty || !cells[index].item) return false;
  AppendMenu(menu, MF_STRING, kItemPropertiesCommand, u"Item Properties");
  return true;
}

void Grid::OnMenuCommand(int command, int x, int y) {
  if (gridType != kGridWidgets || command != kItemPropertiesCommand) return;
  // The cell is looked up again from the point, with the same checks as when the menu was filled.
  const int index = CellAt(x, y);
  if (index < 0 || cells[index].empty || !cells[index].item) return;
  if (!RunHostedProperties(*cells[index].item)) return;
  // Changed properties may have altered the item's size, so it is centred before SaveCell writes
  // its position.
  CentreInCell(cells[index]);
  SaveCell(index);
  Invalidate();
}

void Grid::OnPress(int x, int y) {
  const int index = CellAt(x, y);
  if (gridType != kGridWidgets) {
    // Stored before UpdateNow, so the repaint finds the new value; a miss stores -1, which
    // OnRelease takes as nothing to do.
    pressed_ = index;
    if (index < 0) return;
    InvalidateCell(index);
    Host().UpdateNow();
    return;
  }
  if (index < 0 || cells[index].empty || !cells[index].item) return;
  InvalidateCell(index);
  const POINT p = CellPoint(index, x, y);
  cells[index].item->OnPress(p.x, p.y);
}

void Grid::OnRelease(int x, int y) {
  if (gridType != kGridWidgets) {
    if (pressed_ < 0) return;
    // Uses the remembered cell and not the point, so a finger that slid away still releases the
    // cell it pressed. The area is invalidated while the index is known, and the repaint follows
    // once it has been reset.
    InvalidateCell(pressed_);
    pressed_ = -1;
    Host().UpdateNow();
    return;
  }
  // Hosted items have no remembered press: the release goes to the item under the finger now.
  const int index = CellAt(x, y);
  if (index < 0 || cells[index].empty || !cells[index].item) return;
  InvalidateCell(index);
  const POINT p = CellPoint(index, x, y);
  cells[index].item->OnRelease(p.x, p.y);
  Host().UpdateNow();
}
