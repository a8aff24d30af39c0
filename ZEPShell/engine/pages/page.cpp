/*
 * Holds the page's basic queries: its name and folders, the areas left for items and transitions,
 * and lookups over its items. The page's own items belong to its group, while the pinned ones are
 * shared and laid over them, filtered by the ids this page hides. Most areas start from the client
 * area or the screen and are then trimmed for the tab bar and the pinned docks.
 */
#include "engine/pages/page.h"

#include "engine/items/dock_item.h"
#include "engine/items/item.h"
#include "engine/items/item_folder.h"
#include "engine/pages/page_geometry.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "engine/pages/tab_bar_record.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/path_text.h"
#include "foundation/system/display.h"
#include "foundation/text/string_helpers.h"

Page::Page(std::u16string_view folder, PageManager* manager)
    : manager_(manager), folder_(StripTrailingBackslash(folder)) {
  // This and the callbacks below hold `this`, which stays valid because a page cannot be copied
  // and owns its group.
  group_.SetOverlay(&PinnedItems(), [this](const Item& item) { return IsPinnedHidden(item); });
  // A drag ends the work inside a dock, unless it moves a child of one.
  group_.beforeDrag = [this] { dockInEdit = nullptr; };
  group_.imagesPassTaps = [this] { return !AuthorModeOn(); };
  group_.dragTarget = [this](Item* hit, int x, int y, bool locked) { return DragTarget(hit, x, y, locked); };
}

// Items go before the page: none of them may outlive its owner.
Page::~Page() { items.clear(); }

std::u16string Page::GetName() const {
  const std::u16string name = GetFileName(folder_);
  // "Page_Work" gives "Work"; a name no longer than the prefix gives an empty one.
  return name.size() > kPageFolderPrefix.size() ? name.substr(kPageFolderPrefix.size()) : std::u16string();
}

std::u16string Page::GetItemFolder() const {
  // The cast gives null for a null pointer as well as for an item that is no dock; the dock's name
  // then decides the folder.
  if (auto* dock = dynamic_cast<DockItem*>(dockInEdit)) return dock->GetFolder();
  return ItemFolderFor(folder_, dockInEditName);
}

void Page::GetBounds(RECT& out) { out = MainClientArea(); }

bool Page::AuthorModeOn() const { return manager_ && manager_->authorMode; }

bool Page::TabBarInEffect() const { return manager_ && manager_->tabBarShown && !record.hideTabBar; }

void Page::TrimForTabBar(RECT& area) const {
  // This also guards the use of `manager_` below: the bar is never in effect without a manager.
  if (!TabBarInEffect()) return;
  // With a bar 26 high, an area from 0 to 320 becomes 0 to 294 with the bar at the bottom, or 26
  // to 320 with it at the top.
  const int height = GetTabBarHeight();
  if (manager_->tabBarAtBottom) {
    area.bottom -= height;
  } else {
    area.top = height;
  }
}

void Page::GetChildArea(RECT& out, Item*) {
  out = MainClientArea();
  TrimForTabBar(out);
  TrimForPinnedDocks(out);
}

void Page::GetScreenArea(RECT& out) {
  const int screenHeight = GetScreenHeight();
  out = RECT{0, 0, GetScreenWidth(), screenHeight};
  TrimForTabBar(out);
  TrimForPinnedDocks(out);
  const ScreenMetrics& screen = GetScreenMetrics();
  if (record.showTaskbar) {
    out.top += screen.workAreaTop;
    // The bottom shifts along with the top only when a pinned dock, not the tab bar, has moved it
    // off the screen's edge.
    if (out.bottom != screenHeight && !TabBarInEffect()) out.bottom += screen.workAreaTop;
  }
  // Scales 52 units from 96 dpi, adding half the divisor to round to nearest: at 131 dpi, 6812 /
  // 96 is 70.96 and gives 71, where plain division would give 70.
  if (record.softKeysShown) out.bottom = out.bottom + screen.workAreaTop - (52 * screen.dpiY + 48) / 96;
}

void Page::SaveItem(Item* child) {
  if (!child) return;
  SaveItemInFolder(*child, child->pinned ? PinnedFolder() : folder_);
}

bool Page::IsPinnedHidden(const Item& item) const {
  std::u16string id;
  // The ids are kept as text, so the comparison is too: item 7 matches "7" but not "07".
  FormatText(id, u"%d", item.fileNumber);
  for (const auto& hidden : record.hiddenPinnedIds) {
    if (hidden == id) return true;
  }
  return false;
}

// Paths are compared exactly, case included, so `path` must be spelled as ItemFilePath builds it.
Item* Page::FindItemByFile(const std::u16string& path) const {
  for (const auto& item : items) {
    if (ItemFilePath(folder_, item->fileNumber) == path) return item.get();
  }
  for (const auto& item : PinnedItems()) {
    if (ItemFilePath(PinnedFolder(), item->fileNumber) == path) return item.get();
  }
  return nullptr;
}

// Appends to `out` without clearing it. The pointers are borrowed and end with their items.
void Page::GetAllItems(std::vector<Item*>& out) const {
  for (const auto& item : items) out.push_back(item.get());
  for (const auto& item : PinnedItems()) {
    if (!IsPinnedHidden(*item)) out.push_back(item.get());
  }
}
