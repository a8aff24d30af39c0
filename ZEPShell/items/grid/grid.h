// Grid: a table of rows x columns equal cells. A cell launches a program, document or folder
// (shortcut grid), shows a contact (contact grid) or a favourite (bookmark grid), or hosts one
// widget (widget grid), whose ".item" and ".script" files lie in the grid's own folder,
// "Grid_<file number>" below its owner's folder. Empty cells fill on a tap; delete mode empties
// them. The content scrolls by dragging when it is larger than the item.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <windows.h>

#include "engine/items/grid_item.h"
#include "engine/items/scriptable.h"
#include "engine/items/subscription.h"
#include "foundation/fonts/font.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/images/dib_image.h"
#include "foundation/surfaces/surface.h"

enum GridType : std::int32_t {
  kGridShortcuts = 0,
  kGridContacts = 1,
  kGridWidgets = 2,
  kGridBookmarks = 3,
};

struct GridCell {
  std::unique_ptr<Item> item;  // widget grids: the hosted item, in cell coordinates
  bool empty = true;
  DibImage picture;
  std::int32_t contactId = 0;
  bool defaultIcon = true;
  std::u16string text;
  std::u16string customIcon;
  std::u16string label;  // what the cell's label shows, found at layout
  RECT rect{0, 0, 0, 0};
  foundation::UniqueIcon icon;
  bool needsReload = true;
};

class Grid final : public GridItem, public Scriptable {
 public:
  Grid();
  ~Grid() override;

  // Item.
  void MoveTo(int x, int y) override;
  bool HandlesHold(int x, int y) override;
  void EndDrag() override;
  bool WantsCapture(int x, int y) override;
  void BeginCapture(int x, int y) override;
  void OnCaptureMove(int x, int y) override;
  void Draw(Surface* surface) override;
  // The item fields, then type, name, the six picture paths, docking, cell size, rows, columns,
  // the flags, the cells, the font, alignment and the folder, which is always written as the grid
  // derives it and never taken from a record.
  void Serialize(ISerializer* serializer) override;
  void OnLoaded() override;
  void Unload() override;
  void Reload() override;
  bool CanCopy() override;
  void OnTap(int x, int y) override;
  void OnHold(int x, int y) override;
  bool AddMenuItems(HMENU menu, int x, int y) override;
  void OnMenuCommand(int command, int x, int y) override;
  void OnPress(int x, int y) override;
  void OnRelease(int x, int y) override;
  std::u16string GetDescription() override;

  // Container.
  std::u16string GetFolder() override;
  void GetChildArea(RECT& out, Item* child) override;
  void GetBounds(RECT& out) override;
  void SaveItem(Item* child) override;
  void ExportItems() override;
  ItemHost& Host() override { return Item::Host(); }

  // GridItem.
  std::u16string GetName() const override { return name; }
  void Relocate(const std::u16string& oldFolder) override;
  bool GetChildRect(Item* child, RECT& out) override;
  void ToggleDeleteMode() override;
  void LaunchSelected() override;
  void ShowSelectionInImage(ImageItem& image) override;
  bool IsFreeSpotHit(int x, int y) override;

  // The cell under (x, y), given in the owner's coordinates; -1 for none.
  int CellAt(int x, int y) const;
  // Sets the cell count, loads the pictures, lays out every cell and sizes the grid.
  void Rebuild();
  void LayoutCell(int index);
  // Sizes the grid to its content within the owner's child area and docks it.
  void Relayout();
  // Reads the hosted item of every filled cell that names one.
  void LoadHostedItems();
  // Writes the hosted item of `index` into the folder and the grid into its owner.
  void SaveCell(int index);
  // Fills cell `index` (-1: the first empty one) through the pickers, or a new widget.
  void FillCell(int index);
  // Empties and removes every cell; hosted items take their files with them.
  void RemoveAllCells();
  // The refresh after the screen turns: docked against the child area and clamped into it.
  void ApplyDocking();

  bool DeleteMode() const { return deleteMode_; }
  int SelectedCell() const { return selected_; }
  SIZE Content() const { return content_; }
  POINT Scroll() const { return scroll_; }

  std::int32_t gridType = kGridShortcuts;
  std::u16string name;
  std::u16string backgroundPath;
  std::u16string emptyCellPath;
  std::u16string filledCellPath;
  std::u16string selectionPath;
  std::u16string deleteOverlayPath;
  std::u16string deleteButtonPath;
  Font font;
  std::int32_t docking = 0;
  std::int32_t cellWidth = 48;
  std::int32_t cellHeight = 48;
  std::int32_t rows = 1;
  std::int32_t columns = 5;
  bool manualAlignment = false;
  std::int32_t verticalPosition = 0;
  bool showItemName = false;
  std::int32_t textPosition = 1;
  bool showGridlines = false;
  bool showSelection = false;
  bool showDeleteIcon = true;
  bool tapEmptyToAdd = true;
  bool executeScriptOnTap = false;
  bool allowScrolling = true;
  bool respectTextAlignment = false;
  // A deque: cells hold pictures and handles that never move.
  std::deque<GridCell> cells;

 private:
  void SaveSelf();
  void EmptyCell(int index);
  void LaunchCell(GridCell& cell);
  void CentreInCell(GridCell& cell);
  POINT ContentPoint(int x, int y) const;
  POINT CellPoint(int index, int x, int y) const;
  void InvalidateCell(int index);
  void LoadPictures();
  // Drawing into the visible window `dc`, where content point p lies at p - scroll.
  void DrawGridlines(HDC dc, const RECT& view);
  void DrawCell(HDC dc, int index);
  void DrawHostedCell(HDC dc, GridCell& cell, int index, const RECT& at);
  // A hosted text widget keeps to its own side of the cell, centred from top to bottom.
  void PlaceByAlignment(Item& item);
  void DrawLauncherCell(HDC dc, const GridCell& cell, int index, const RECT& at);
  void DrawLabel(HDC dc, const GridCell& cell, const RECT& at, int pictureTop, int pictureHeight);
  void ChangeIcon(int index, int command);
  void AddWidget(int index);

  DibImage background_;
  DibImage emptyCell_;
  DibImage filledCell_;
  DibImage selection_;
  DibImage deleteOverlay_;
  DibImage deleteButton_;
  int selected_ = -1;
  int pressed_ = -1;
  POINT scroll_{0, 0};
  POINT last_{0, 0};
  bool deleteMode_ = false;
  bool unloaded_ = false;
  int iconSize_ = 32;
  bool smallIcons_ = false;
  SIZE content_{0, 0};
  // The visible window and a hosted widget's cell, drawn into and kept from paint to paint.
  std::unique_ptr<Surface> window_;
  std::unique_ptr<Surface> cellSurface_;
  Subscription refresh_;
  // Expires with the grid: what a nested loop (a menu, a dialog) may have destroyed is not
  // touched afterwards.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};
