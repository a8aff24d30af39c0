// Author-mode editing of the page's items: paste, z-order, pinning, and the page's wallpaper.
#include <windows.h>

#include "engine/items/dock_item.h"
#include "engine/items/grid_item.h"
#include "engine/items/item.h"
#include "engine/pages/item_clipboard.h"
#include "engine/pages/page.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "engine/plugins/plugin_host.h"
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"

namespace {

// The results are ignored because an item need not have a script. Call it while the old number is
// still known, before the item gets a new one.
void DeleteItemFiles(const std::u16string& folder, int number) {
  DeleteFile(ItemFilePath(folder, number).c_str());
  DeleteFile(ItemScriptPath(folder, number).c_str());
}

}  // namespace

ItemClipboard& GetItemClipboard() {
  // One clipboard for the whole process, made on first use, so an item copied on one page can be
  // pasted on another.
  static ItemClipboard clipboard;
  return clipboard;
}

void Page::Paste() {
  ItemClipboard& clipboard = GetItemClipboard();
  if (!clipboard.HoldsItem()) return;
  const std::u16string source = clipboard.folder;
  const int sourceNumber = clipboard.fileNumber;
  // Clear wipes both fields, so they are copied out first. From here each early return leaves the
  // clipboard empty, and a second Paste does nothing.
  clipboard.Clear();
  const std::u16string sourceItem = ItemFilePath(source, sourceNumber);
  if (!FileExists(sourceItem)) return;
  const int number = FirstFreeItemNumber(folder_);
  const std::u16string target = ItemFilePath(folder_, number);
  if (!CopyFile(sourceItem.c_str(), target.c_str(), FALSE)) return;
  const std::u16string sourceScript = ItemScriptPath(source, sourceNumber);
  // The number was free for an ".item" file only; FALSE lets the copy overwrite a script left
  // under the same number.
  if (FileExists(sourceScript)) CopyFile(sourceScript.c_str(), ItemScriptPath(folder_, number).c_str(), FALSE);
  std::unique_ptr<Item> item = LoadItemFile(target, this, number, false);
  if (!item) return;
  // GetItemFolder looks at both fields, so both are reset to end any work inside a dock.
  dockInEdit = nullptr;
  dockInEditName.clear();
  items.push_back(std::move(item));
}

void Page::SendItemToBack(Item* item) {
  // The group returns the list it reordered, or null when there is nothing to save. Comparing its
  // address with `items` picks the folder; the wrong one would write the items over another list's
  // files.
  if (ItemList* list = group_.SendToBack(item)) RenumberAndSave(*list, list == &items ? folder_ : PinnedFolder());
}

void Page::BringItemToFront(Item* item) {
  if (ItemList* list = group_.BringToFront(item)) RenumberAndSave(*list, list == &items ? folder_ : PinnedFolder());
}

// MoveAcross changes the list first; then the old files go, and the item is saved anew in the
// other folder. For example, page item 3 pinned into a folder holding 0.item and 1.item loses
// 3.item and becomes 2.item there.
void Page::TogglePinned(Item* item) {
  ItemList* to = group_.MoveAcross(item);
  if (!to) return;
  const bool nowPinned = to != &items;
  if (group_.selected == item && nowPinned) group_.selected = nullptr;
  const int number = item->fileNumber;
  auto* grid = dynamic_cast<GridItem*>(item);
  // Read before the number and the owner change, since Relocate needs the place the grid is moving
  // from.
  const std::u16string gridFolder = grid ? grid->GetFolder() : std::u16string();
  // Must be set before SaveItem, which chooses the folder by this flag.
  item->pinned = nowPinned;
  item->hiddenOnThisPage = false;
  if (nowPinned) {
    DeleteItemFiles(folder_, number);
    item->owner = &PinnedItemsOwner();
  } else {
    DeleteItemFiles(PinnedFolder(), number);
    item->owner = this;
  }
  // A dock's children follow it: pinned into the theme's "Pinned" folder, else into the page's.
  if (auto* dock = dynamic_cast<DockItem*>(item)) dock->SetParentFolder(nowPinned ? PinnedFolder() : folder_);
  // -1 makes the save look for a free number; keeping the old one could overwrite a different item
  // in the new folder.
  item->fileNumber = -1;
  SaveItem(item);
  // A grid's folder follows its new place and number, and the record already names it.
  if (grid) grid->Relocate(gridFolder);
  item->Invalidate();
}

void Page::EditWallpaper() {
  Program& program = TheProgram();
  // The dialog works on this copy, so a cancelled edit leaves the record as it was.
  WallpaperValues values{.path = record.wallpaperPath,
                         .kind = record.wallpaperKind,
                         .color1 = record.wallpaperColor1,
                         .color2 = record.wallpaperColor2,
                         .interval = record.slideshowMinutes};
  if (!program.EditWallpaper(values)) return;
  record.wallpaperPath = values.path;
  record.wallpaperKind = values.kind;
  record.wallpaperColor1 = values.color1;
  record.wallpaperColor2 = values.color2;
  record.slideshowMinutes = values.interval;
  SavePageFile();
  const HWND window = GetMainWindow();
  // This only marks the window for repainting; UpdateWindow below forces the paint once the new
  // wallpaper has been applied.
  if (window) InvalidateRect(window, nullptr, FALSE);
  program.ApplyWallpaper(values);
  if (values.allPages) {
    if (manager_) {
      manager_->ApplyWallpaperToOtherPages(this, values.path, values.kind, values.color1, values.color2,
                                          values.interval);
    }
  }
  if (window) UpdateWindow(window);
  // Hosted plugins redraw over the new wallpaper.
  ReapplyPluginList(record.pluginNames);
  NotifyPluginsSettingChange();
}
