// The page's docks: finding them by name, hiding them all, the area they leave the page's items,
// and the services a dock asks of the page it lies on (its children's files, the page's menus
// and modes).
#include <windows.h>

#include "engine/items/dock_item.h"
#include "engine/items/dock_services.h"
#include "engine/items/image_item.h"
#include "engine/items/item.h"
#include "engine/pages/item_files.h"
#include "engine/pages/new_item.h"
#include "engine/pages/page.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/page_menu_layout.h"
#include "engine/pages/pinned_items.h"
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"

namespace {

// Gives null for a null item as well as for one of another type, so callers need only test the
// result.
DockItem* AsDock(Item* item) { return dynamic_cast<DockItem*>(item); }

// Null while there is no page manager or no page is shown, so every use has to test it.
Page* CurrentPage() {
  PageManager* manager = PageManager::Instance();
  return manager ? manager->GetCurrentPage() : nullptr;
}

// The page that holds the dock, or for a pinned dock the page shown.
Page* PageOf(DockItem& dock) {
  if (auto* page = dynamic_cast<Page*>(dock.owner)) return page;
  return CurrentPage();
}

// Keeps no state of its own: each call looks up the page it needs, which lets one object serve all
// docks. Calls about a given dock's place or menus go through PageOf; lookups by name, the
// notifier setting and the animation mark use the page shown.
class PageDocks final : public DockServices {
 public:
  // The file name supplies the child's number, and the dock is passed as its owner.
  std::unique_ptr<Item> LoadChild(const std::u16string& folder, const std::u16string& fileName,
                                  DockItem& dock) override {
    // A child is never pinned itself: its script lies beside it in the dock's folder.
    return LoadItemFile(AddBackslash(folder) + fileName, &dock, ItemNumberOfFileName(fileName), false);
  }

  // The script goes together with the item file, so a later child with the same number does not
  // find an old script beside it.
  void DeleteChildFiles(const std::u16string& folder, int number) override {
    DeleteFile(ItemFilePath(folder, number).c_str());
    DeleteFile(ItemScriptPath(folder, number).c_str());
  }

  void SaveChild(Item& child, const std::u16string& folder) override { SaveItemInFolder(child, folder); }

  // Unlike PageOf this does not fall back to the page shown: a dock whose owner is no page gets an
  // empty name.
  std::u16string PageNameOf(const DockItem& dock) override {
    if (const auto* page = dynamic_cast<const Page*>(dock.owner)) return page->GetName();
    return {};
  }

  DockItem* FindDock(const std::u16string& name) override {
    const Page* page = CurrentPage();
    return page ? page->FindDock(name) : nullptr;
  }

  bool ShowNotifiers() override {
    const Page* page = CurrentPage();
    return page && page->Group().showNotifiers;
  }

  bool PageLocksItems(DockItem& dock) override {
    const Page* page = PageOf(dock);
    return page && page->record.lockItems;
  }

  // The mark goes to the group of the page shown, even when the item belongs to a pinned dock;
  // null clears it.
  void SetAnimating(Item* item) override {
    if (Page* page = CurrentPage()) page->Group().animating = item;
  }

  void ShowChildMenu(DockItem& dock, Item& child, int x, int y) override {
    if (Page* page = PageOf(dock)) page->ShowItemMenu(&child, x, y, &dock);
  }

  void BeginMove(DockItem& dock) override {
    if (Page* page = PageOf(dock)) page->BeginMoveItem(&dock);
  }

  // The dock is redrawn even when no page was found to reorder it. The same holds for SendToBack.
  void BringToFront(DockItem& dock) override {
    if (Page* page = PageOf(dock)) page->BringItemToFront(&dock);
    dock.Invalidate();
  }

  void SendToBack(DockItem& dock) override {
    if (Page* page = PageOf(dock)) page->SendItemToBack(&dock);
    dock.Invalidate();
  }

  void TogglePinned(DockItem& dock) override {
    if (Page* page = PageOf(dock)) page->TogglePinned(&dock);
  }

  // Answers for the state the dock is about to have, so it must be asked before the pinned flag
  // changes: an unpinned dock gets the pinned folder, a pinned one the folder of the page PageOf
  // finds. Empty when there is no such page.
  std::u16string ParentFolderAfterToggle(DockItem& dock) override {
    if (!dock.pinned) return PinnedFolder();
    Page* page = PageOf(dock);
    return page ? page->GetFolder() : std::u16string();
  }

  void FillAddWidgetMenu(HMENU menu) override { BuildNewItemMenu(menu, false, true); }

  std::unique_ptr<Item> CreateChild(int command, int x, int y, DockItem& dock) override {
    return CreateNewItem(command, x, y, &dock);
  }

  int TrackMenu(HMENU menu, int x, int y) override { return TheProgram().TrackMenu(menu, x, y); }

  void RequestDelete(DockItem& dock) override {
    if (const HWND window = GetMainWindow()) {
      // Posting lets this call return before the window handles the request. The pointer is turned
      // into an Item* first because the message carries only a number: the receiver must cast it
      // back to exactly that type, and a base pointer may differ from the DockItem address.
      PostMessage(window, kDeleteRequestMessage, 1, reinterpret_cast<LPARAM>(static_cast<Item*>(&dock)));
    }
  }
};

}  // namespace

DockServices& PageDockServices() {
  static PageDocks services;
  return services;
}

// Pinned docks come before the page's own, so a shown pinned dock "Main" is found ahead of a page
// dock "main"; case does not count. Hidden pinned docks are passed over. The pointer stays owned
// by its list and must not be kept past the item's removal.
DockItem* Page::FindDock(const std::u16string& name) const {
  for (const auto& item : PinnedItems()) {
    DockItem* dock = AsDock(item.get());
    if (dock && !IsPinnedHidden(*item) && _wcsicmp(dock->GetName().c_str(), name.c_str()) == 0) return dock;
  }
  for (const auto& item : items) {
    DockItem* dock = AsDock(item.get());
    if (dock && _wcsicmp(dock->GetName().c_str(), name.c_str()) == 0) return dock;
  }
  return nullptr;
}

// Adds to the list without clearing it and keeps duplicates. The page's own docks come first here,
// the reverse of the order in which FindDock searches.
void Page::CollectDockNames(StringList& out) const {
  for (const auto& item : items) {
    if (DockItem* dock = AsDock(item.get())) out.push_back(dock->GetName());
  }
  for (const auto& item : PinnedItems()) {
    DockItem* dock = AsDock(item.get());
    if (dock && !IsPinnedHidden(*item)) out.push_back(dock->GetName());
  }
}

ImageItem* Page::FindImage(const std::u16string& name) const {
  // An item matches either as the image itself or through the images inside a dock; other kinds
  // give null and the search goes on.
  const auto find = [&name](Item* item) -> ImageItem* {
    if (ImageItem* image = AsImage(item); image && _wcsicmp(image->GetName().c_str(), name.c_str()) == 0) return image;
    if (DockItem* dock = AsDock(item)) return dock->FindImage(name);
    return nullptr;
  };
  // Pinned items win over the page's own when names are equal, as in FindDock.
  for (const auto& item : PinnedItems()) {
    if (IsPinnedHidden(*item)) continue;
    if (ImageItem* found = find(item.get())) return found;
  }
  for (const auto& item : items) {
    if (ImageItem* found = find(item.get())) return found;
  }
  return nullptr;
}

ImageItem* FindImageOnCurrentPage(const std::u16string& name) {
  const Page* page = CurrentPage();
  return page ? page->FindImage(name) : nullptr;
}

void Page::CollectImageNames(StringList& out) const {
  const auto collect = [&out](Item* item) {
    if (const ImageItem* image = AsImage(item)) out.push_back(image->GetName());
    // A dock appends its images in its own place in the order, so the names follow the items
    // rather than being grouped by kind.
    if (DockItem* dock = AsDock(item)) dock->CollectImageNames(out);
  };
  for (const auto& item : items) collect(item.get());
  for (const auto& item : PinnedItems()) {
    if (!IsPinnedHidden(*item)) collect(item.get());
  }
}

void Page::CloseDocks() {
  const auto close = [](Item& item) {
    DockItem* dock = AsDock(&item);
    if (!dock) return;
    // Effect and speed are zeroed before the dock is hidden, so SetVisible already runs with both
    // at zero. They are not put back here.
    dock->effect = 0;
    dock->speed = 0;
    dock->SetVisible(false);
  };
  for (const auto& item : items) close(*item);
  for (const auto& item : PinnedItems()) {
    if (!IsPinnedHidden(*item)) close(*item);
  }
}

// The area only ever shrinks, so docks on the same edge do not add up: with top docks ending at 40
// and 26, an area starting at 0 ends up starting at 40, whichever comes first. Docks aligned
// otherwise, invisible or hidden leave it alone.
void Page::TrimForPinnedDocks(RECT& area) const {
  for (const auto& item : PinnedItems()) {
    DockItem* dock = AsDock(item.get());
    if (!dock || IsPinnedHidden(*item) || !dock->IsVisible()) continue;
    const RECT* r = dock->GetRect();
    if (dock->Alignment() == kDockTop && area.top < r->bottom) area.top = r->bottom;
    if (dock->Alignment() == kDockBottom && area.bottom > r->top) area.bottom = r->top;
  }
}

// The page's lock leaves the children of an unlocked dock free to move; the dock itself moves
// only while the page does not lock its items.
Item* Page::DragTarget(Item* hit, int x, int y, bool locked) {
  // Cleared first, so a drag of anything but a dock's child does not keep the dock of an earlier
  // drag.
  dockInEdit = nullptr;
  dockInEditName.clear();
  if (DockItem* dock = AsDock(hit)) {
    if (!dock->ItemsLocked()) {
      // A hit child is returned whatever `locked` says. A point on the dock but on no child falls
      // through to the last line, where the dock counts as an ordinary item.
      if (Item* child = dock->ItemAtPoint(x, y)) {
        dockInEdit = dock;
        dockInEditName = dock->GetName();
        return child;
      }
    }
  }
  return locked ? nullptr : hit;
}
