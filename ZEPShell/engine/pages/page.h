// Page: one page of the theme, the folder "Page_" + its name in the theme folder. It owns its
// items (in ascending z-order) and the settings its "page.dat" keeps; the pinned items are the
// theme's, shown here unless the page hides them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <ce/display_kit.h>
#include <windows.h>

#include "engine/items/container.h"
#include "engine/items/item_group.h"
#include "engine/pages/item_files.h"
#include "engine/pages/page_record.h"

class DockItem;
class GridItem;
class TodayPlugin;
class ImageItem;
class PageManager;
class Surface;

inline constexpr std::u16string_view kPageFolderPrefix = u"Page_";

class Page final : public Container {
  // Before `items`, which names its children.
  ItemGroup group_{*this};

 public:
  // `folder` is kept without one trailing "\". `manager` holds the page; none for a page read on
  // its own, which then has no author mode, tab bar or neighbours.
  explicit Page(std::u16string_view folder, PageManager* manager = nullptr);
  ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // Container.
  std::u16string GetFolder() override { return folder_; }
  void GetChildArea(RECT& out, Item* child) override;
  void GetBounds(RECT& out) override;
  void SaveItem(Item* child) override;
  void ExportItems() override;

  // The folder's name without "Page_".
  std::u16string GetName() const;
  // Where the items being worked on keep their files: the page folder, or the folder of the dock
  // being loaded or edited.
  std::u16string GetItemFolder() const;

  void Serialize(ISerializer* s) { record.Serialize(s); }

  // Reads "page.dat" (a missing file keeps the defaults) and the items of the page folder, and
  // with `withPinned` the theme's pinned items too; sets `loaded`.
  void Load(bool withPinned);
  // Writes "page.dat" anew, making the page folder first; then an interval below 1 becomes 10.
  void SavePageFile();
  // Deletes the item's files and the item, renumbering the z-order of the rest of its list and
  // saving them again (their file numbers stay).
  void RemoveItem(Item* item);
  // Moves the folder to "Page_" + `newName` in the theme folder. False, and nothing changed, when
  // the name is not a plain folder name or the move fails.
  bool Rename(const std::u16string& newName);
  // A new page's settings from `source` (wallpaper, interval, task bar, notifiers, d-pad, slide,
  // soft keys and their "left.script" and "right.script"); makes the page folder.
  void CopyPropertiesFrom(const Page& source);
  // Stores the wallpaper, drops the page picture and saves "page.dat".
  void StoreWallpaper(const std::u16string& path, std::int32_t kind, std::int32_t color1, std::int32_t color2,
                      std::int32_t interval);
  // Frees what the page items hold until the next activation reloads it.
  void Unload();

  // Docks. The first dock of that name (any case): the pinned docks shown here first, then the
  // page's own.
  DockItem* FindDock(const std::u16string& name) const;
  // Appends the names of the page's docks, then of the pinned docks shown here.
  void CollectDockNames(StringList& out) const;
  // Grids, alike: the pinned ones shown here, then the page's, each dock's grids in its place.
  GridItem* FindGrid(const std::u16string& name) const;
  // Appends the names of the page's grids (inside its docks too), then the pinned ones'.
  void CollectGridNames(StringList& out) const;
  // Image widgets, alike: the pinned ones shown here, then the page's, each dock searched in its
  // place among them.
  ImageItem* FindImage(const std::u16string& name) const;
  // Appends the names of the page's images and of its docks' images, then the pinned ones'.
  void CollectImageNames(StringList& out) const;
  // Hides every dock of the page and every pinned dock shown here at once, without animation.
  void CloseDocks();

  // The item's file number written in decimal equals one of the hidden ids, exactly.
  bool IsPinnedHidden(const Item& item) const;
  // The page item whose ".item" path is `path`, else the pinned item whose path it is.
  Item* FindItemByFile(const std::u16string& path) const;
  // The page items in order, then the pinned items not hidden here.
  void GetAllItems(std::vector<Item*>& out) const;

  // Makes the page the one shown: task bar and soft keys (unless silent), reloads unloaded items
  // when asked, marks the pinned items it hides, repaints (unless silent) and locks the hardware
  // keys when asked.
  void Activate(bool silent, bool skipPlugins, bool applyKeyLock, bool reload);
  void Deactivate();
  // Draws the items and, with `withPinned`, the pinned items that meet the surface's rectangle,
  // and keeps a copy of that rectangle in the page picture.
  void Paint(Surface* surface, bool withPinned);
  PixelSurface* GetSurface() const { return picture_.get(); }
  void ReleaseSurface() { picture_.reset(); }
  // The part of the screen the page's transitions animate.
  void GetScreenArea(RECT& out);

  // Stylus and d-pad input of the page shown. The stroke order: OnStylusDown; unless the page
  // took the stroke, OnHold or OnPress; then OnGestureEnd; OnStylusMove for each move and
  // OnStylusUp at the end. Direction: 0 up, 1 down, 2 right, 3 left.
  bool OnStylusDown(int x, int y);
  void OnStylusMove(int x, int y);
  void OnStylusUp(int x, int y);
  void OnGestureEnd(int x, int y);
  void OnPress(int x, int y);
  void OnHold(int x, int y);
  void OnDpad(int direction);
  // The topmost item under the point: pinned items before page items, the last of each list first.
  Item* HitTest(int x, int y);
  // The Enter key: the selected item's tap and activation.
  void ActivateSelected();
  // Run "left.script" or "right.script" of the page folder.
  void RunLeftSoftKeyScript();
  void RunRightSoftKeyScript();
  // A move of a pressed stroke: a slide frame, or a gesture script once; true when a script ran.
  bool TrackStroke(int x, int y);
  // Completes the slide at its release point, or cancels it, and shows the page it ends on.
  void FinishSlide(int x);

  // Menus and author-mode editing. The page menu and the author menu open at sentinel points
  // outside every item.
  void ShowPageMenu();
  void ShowAuthorMenu();
  // The author-mode menu of a page or pinned item, or of a child of `dock`, opened at (x, y).
  void ShowItemMenu(Item* item, int x, int y, DockItem* dock = nullptr);
  // Item move mode with `item` selected, as the item menu's "Move" starts it.
  void BeginMoveItem(Item* item);
  // A copy of the copied item's files under the first free number, read and appended; the item
  // clipboard is emptied whether or not the files were still there.
  void Paste();
  // Moves the item to the start (end) of its list, the page's or the pinned one, renumbers the
  // list's z-orders and saves every item of it.
  void SendItemToBack(Item* item);
  void BringItemToFront(Item* item);
  // Moves the item between the page and the pinned items, its files with it under the first
  // free number of its new folder.
  void TogglePinned(Item* item);
  void EditWallpaper();

  // The page's items, their stylus and their selection.
  ItemGroup& Group() { return group_; }
  const ItemGroup& Group() const { return group_; }

  PageRecord record;
  ItemList& items = group_.children;
  bool loaded = false;
  bool itemsUnloaded = false;
  bool exportPinned = false;

  // The page's own modes: the finger slide between pages, item and plugin move mode.
  bool sliding = false;
  bool itemMoveMode = false;
  bool pluginMoveMode = false;
  // The plugin plugin move mode drags, and where the stylus holds it.
  TodayPlugin* draggedPlugin = nullptr;
  POINT pluginGrab{0, 0};
  // The dock whose children are being loaded, moved or edited, and its name, which the dock sets
  // once it knows it; empty when none.
  Item* dockInEdit = nullptr;
  std::u16string dockInEditName;

  // Set by the page manager: its folder's creation time and the page shown before it.
  std::uint64_t creationTime = 0;
  Page* shownBefore = nullptr;

 private:
  bool AuthorModeOn() const;
  bool TabBarInEffect() const;
  void TrimForTabBar(RECT& area) const;
  // Pinned docks shown here against the top or the bottom edge keep the area clear of them.
  void TrimForPinnedDocks(RECT& area) const;
  // What a drag started at (x, y) on `hit` moves: a child of an unlocked dock, else the hit
  // unless the page locks its items.
  Item* DragTarget(Item* hit, int x, int y, bool locked);
  void RunItemMenuCommand(int command, Item* item, int x, int y, DockItem* dock);
  void CopyToPicture(Surface* surface);
  void DragPlugin(int x, int y);
  void DrawMoveOverlay(Surface* surface);
  void RunAuthorPageMenu(int x, int y);
  void RunUserPageMenu(int x, int y);
  void RunStopMovingMenu(int x, int y);
  // Acts on a command of the author or the user page menu.
  void OnPageMenuCommand(int command, int x, int y);
  void AddNewItem(int command, int x, int y);

  PageManager* const manager_;
  std::u16string folder_;
  PixelSurfacePtr picture_;
};
