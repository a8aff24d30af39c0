/*
 * Keeps a page and its folder on disk in step: page.dat holds the page's own record, and numbered
 * item and script files hold its items. Loading reads the record first, then the items, and puts
 * them in z-order. Pinned items have their own folder and list outside the page, so code here
 * picks folder and list together by the item's pinned flag. Removing, renaming and copying change
 * files as well as memory, and the order of those steps matters.
 */
#include <algorithm>

#include <windows.h>

#include "engine/items/dock_item.h"
#include "engine/items/grid_item.h"
#include "engine/items/dock_visibility.h"
#include "engine/items/item.h"
#include "engine/items/item_group.h"
#include "engine/items/item_factory.h"
#include "engine/items/folder_names.h"
#include "engine/pages/page.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "engine/serial/serial_file.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"

void Page::Load(bool withPinned) {
  // The same Serialize serves reading here and writing in SavePageFile, so a change to its fields
  // affects both.
  LoadDatFile(AddBackslash(folder_) + u"page.dat", [this](ISerializer* s) { Serialize(s); }, GetThemeFolder(),
              Settings().clearType);
  // A dock reads its children from its own folder, which the page answers while the dock loads.
  ItemLoadHooks hooks;
  // The hooks bracket each item's reading: the dock is set as dockInEdit before its record is read
  // and cleared afterwards, so the next item does not resolve its files against that dock's
  // folder.
  hooks.beforeRead = [this](Item& item) {
    if (ItemTypes().TraitsOf(item).children == ChildrenKind::kDock) dockInEdit = &item;
  };
  hooks.afterRead = [this](Item&) {
    dockInEdit = nullptr;
    dockInEditName.clear();
  };
  LoadItemsOfFolder(folder_, this, false, items, hooks);
  SortByZOrder(items);
  if (withPinned) {
    // Pinned items are read without the hooks, since their owner is not this page.
    LoadItemsOfFolder(PinnedFolder(), &PinnedItemsOwner(), true, PinnedItems());
    SortByZOrder(PinnedItems());
  }
  loaded = true;
}

void Page::SavePageFile() {
  // The folder has to exist before page.dat can be written into it, as for a new page.
  CreateFolderPath(folder_);
  WriteDatFile(AddBackslash(folder_) + u"page.dat", [this](ISerializer* s) { Serialize(s); }, GetThemeFolder());
  if (record.slideshowMinutes < 1) record.slideshowMinutes = kDefaultSlideshowMinutes;
}

// Does nothing for null or for an item its list does not hold. The item stays alive until the
// function ends, because its number, its children and its address are still needed after it has
// left the list.
void Page::RemoveItem(Item* item) {
  if (!item) return;
  const bool pinned = item->pinned;
  ItemList& list = pinned ? PinnedItems() : items;
  const auto found =
      std::find_if(list.begin(), list.end(), [item](const std::unique_ptr<Item>& held) { return held.get() == item; });
  if (found == list.end()) return;
  RECT area;
  item->GetScreenRect(area);
  if (auto* container = dynamic_cast<Container*>(item)) {
    const std::u16string childFolder = container->GetFolder();
    // The files go first because RemoveDirectory only removes an empty folder.
    DeleteFilesMatching(AddBackslash(childFolder) + u"*.*");
    RemoveDirectory(childFolder.c_str());
  }
  // Ownership is taken out before the erase, which then drops only an empty pointer instead of
  // destroying the item.
  std::unique_ptr<Item> removed = std::move(*found);
  list.erase(found);
  const std::u16string folder = pinned ? PinnedFolder() : folder_;
  // The files are deleted under the old number before RenumberAndSave runs, since that may give
  // the number to another item.
  DeleteFile(ItemFilePath(folder, removed->fileNumber).c_str());
  DeleteFile(ItemScriptPath(folder, removed->fileNumber).c_str());
  RenumberAndSave(list, folder);
  if (const HWND window = GetMainWindow()) InvalidateRect(window, &area, FALSE);
  // The page may still point at a child of a dock that goes.
  if (auto* dock = dynamic_cast<DockItem*>(removed.get())) {
    for (const auto& child : dock->Children().children) group_.Forget(child.get());
  }
  group_.Forget(item);
}

// Failure leaves the page as it was, because folder_ changes only after the name check and the
// move have succeeded.
bool Page::Rename(const std::u16string& newName) {
  if (!IsPlainFolderName(newName)) return false;
  // Read before folder_ changes, as the old name is needed below for the docks' keys and the first
  // page.
  const std::u16string oldName = GetName();
  const std::u16string newFolder = GetThemeFolder() + std::u16string(kPageFolderPrefix) + newName;
  // An unchanged name skips the move, since the folder would be moved onto itself, and still
  // counts as success.
  if (newFolder != folder_ && !MoveFile(folder_.c_str(), newFolder.c_str())) return false;
  folder_ = newFolder;
  // The docks' folders moved with the page's; their remembered states follow the new name.
  for (auto& item : items) {
    if (auto* dock = dynamic_cast<DockItem*>(item.get())) {
      dock->SetParentFolder(folder_);
      SaveItem(dock);
      // The erase must come before the set: when the name is unchanged both keys are equal, and
      // the other order would wipe the state just stored.
      dock_visibility::Erase(DockVisibilityKey(oldName, dock->GetName()));
      dock_visibility::Set(DockVisibilityKey(newName, dock->GetName()), dock->IsVisible());
    }
    // A grid's folder moved with the page's; its record names the new one.
    if (dynamic_cast<GridItem*>(item.get())) SaveItem(item.get());
  }
  if (manager_) manager_->RenameFirstPage(oldName, newName);
  TheProgram().PublishPageName(newName);
  return true;
}

// Takes over looks and behaviour but not the items, the item lock or the names of the neighbouring
// pages. The record changes only in memory, so the caller has to save the page; the soft-key
// scripts are copied at once.
void Page::CopyPropertiesFrom(const Page& source) {
  record.wallpaperPath = source.record.wallpaperPath;
  record.wallpaperKind = source.record.wallpaperKind;
  record.wallpaperColor1 = source.record.wallpaperColor1;
  record.wallpaperColor2 = source.record.wallpaperColor2;
  record.slideshowMinutes = source.record.slideshowMinutes;
  record.showTaskbar = source.record.showTaskbar;
  group_.showNotifiers = source.Group().showNotifiers;
  record.dpadMode = source.record.dpadMode;
  record.slideBetweenPages = source.record.slideBetweenPages;
  record.softKeysShown = source.record.softKeysShown;
  record.leftSoftKey = source.record.leftSoftKey;
  record.rightSoftKey = source.record.rightSoftKey;
  // CopyFile does not create folders, so the target must exist first. The FALSE below lets a copy
  // replace an existing script.
  CreateFolderPath(folder_);
  const std::u16string from = AddBackslash(source.folder_);
  const std::u16string to = AddBackslash(folder_);
  for (const char16_t* name : {u"left.script", u"right.script"}) {
    CopyFile((from + name).c_str(), (to + name).c_str(), FALSE);
  }
}

void Page::StoreWallpaper(const std::u16string& path, std::int32_t kind, std::int32_t color1, std::int32_t color2,
                          std::int32_t interval) {
  record.wallpaperPath = path;
  record.wallpaperKind = kind;
  record.wallpaperColor1 = color1;
  record.wallpaperColor2 = color2;
  record.slideshowMinutes = interval;
  // The surface is released once the record holds the new values, so nothing drawn later can reuse
  // the old one.
  ReleaseSurface();
  SavePageFile();
}

// The items stay in the list; each one only lets go of what its own Unload drops.
void Page::Unload() {
  itemsUnloaded = true;
  for (auto& item : items) item->Unload();
}
