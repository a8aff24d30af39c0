// The page's hold handling and its popup menus: the item menu in author mode, the author page
// menu and the short user page menu, and what their commands do.
#include <windows.h>

#include "engine/items/dock_item.h"
#include "engine/items/item.h"
#include "engine/items/item_dlg.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/event_scripts.h"
#include "engine/pages/item_clipboard.h"
#include "engine/pages/new_item.h"
#include "engine/pages/page.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/page_menu_layout.h"
#include "engine/pages/pinned_items.h"
#include "engine/plugins/plugin_host.h"
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/folders.h"
#include "foundation/files/path_text.h"
#include "foundation/launch/program_launch.h"

namespace {

// Where the page-menu and author-menu commands hold: outside every item.
constexpr int kPageMenuPoint = -1000;
// OnHold compares either coordinate with this value, so it must differ from kPageMenuPoint, or the
// user page menu could no longer be asked for by its point.
constexpr int kAuthorMenuPoint = -10000;

// With `update` the window paints before the call returns; otherwise the repaint waits for the
// message loop.
void InvalidateMainWindow(bool update) {
  const HWND window = GetMainWindow();
  if (!window) return;
  InvalidateRect(window, nullptr, FALSE);
  if (update) UpdateWindow(window);
}

// Whether the page manager still holds `page` and the page still holds `item`, in its lists or
// its docks; without a page manager nothing can have gone.
bool StillShows(Page* page, Item* item) {
  // Both pointers may be dangling here. `page` is only compared until it is found among the
  // manager's pages, and `item` is only ever compared, never dereferenced.
  PageManager* manager = PageManager::Instance();
  if (!manager) return true;
  bool held = false;
  for (const auto& known : manager->Pages()) held = held || known.get() == page;
  if (!held) return false;
  std::vector<Item*> all;
  page->GetAllItems(all);
  for (Item* shown : all) {
    if (shown == item) return true;
    if (auto* dock = dynamic_cast<DockItem*>(shown)) {
      for (const auto& child : dock->Children().children) {
        if (child.get() == item) return true;
      }
    }
  }
  return false;
}

void BringMainWindowToFront() {
  if (const HWND window = GetMainWindow()) SetForegroundWindow(window);
}

}  // namespace

// In user mode an item that handles holds gets the hold and no menu opens. Otherwise one menu is
// chosen in order: stop moving, the item's, the author page menu, the user page menu.
void Page::OnHold(int x, int y) {
  const bool authorMode = AuthorModeOn();
  const bool authorMenu = authorMode || x == kAuthorMenuPoint || y == kAuthorMenuPoint;
  Item* hit = HitTest(x, y);
  if (!authorMode && hit) {
    // A dock asks the child under the point; the dock itself passes the hold on.
    Item* target = hit;
    POINT at{x, y};
    if (auto* dock = dynamic_cast<DockItem*>(hit)) {
      target = dock->ItemAtPoint(x, y);
      // Children of a dock take points relative to its corner: with the dock at (40, 60), a hold
      // at (100, 90) becomes (60, 30).
      at = POINT{x - dock->GetRect()->left, y - dock->GetRect()->top};
    }
    if (target && target->HandlesHold(at.x, at.y)) {
      // The hit item gets the untranslated point, even when a dock's child was the one asked.
      hit->OnHold(x, y);
      return;
    }
    // Nothing under the point wants the hold, so it counts as a hold on the bare page and never
    // opens an item menu in user mode.
    hit = nullptr;
  }
  if (itemMoveMode) {
    RunStopMovingMenu(x, y);
  } else if (auto* dock = dynamic_cast<DockItem*>(hit)) {
    dock->ShowItemMenu(x, y);
  } else if (hit) {
    ShowItemMenu(hit, x, y);
  } else if (authorMenu) {
    RunAuthorPageMenu(x, y);
  } else if (!record.hideMenu || (x == kPageMenuPoint && y == kPageMenuPoint)) {
    RunUserPageMenu(x, y);
  }
}

void Page::ShowPageMenu() {
  BringMainWindowToFront();
  // In author mode this opens the author page menu, because OnHold tests for that first. The exact
  // point also gets past a page's hideMenu setting.
  OnHold(kPageMenuPoint, kPageMenuPoint);
}

void Page::ShowAuthorMenu() {
  BringMainWindowToFront();
  // The special point brings up the author page menu in user mode too, unless an item is being
  // moved.
  OnHold(kAuthorMenuPoint, kAuthorMenuPoint);
}

void Page::BeginMoveItem(Item* item) {
  itemMoveMode = true;
  // Any dock from an earlier edit is dropped; for an item in a dock, RunItemMenuCommand sets the
  // dock again after this call.
  dockInEdit = nullptr;
  dockInEditName.clear();
  group_.Select(item);
  InvalidateMainWindow(false);
}

void Page::RunStopMovingMenu(int x, int y) {
  const UniqueMenu menu = BuildStopMovingMenu();
  // Closing the menu without a choice leaves move mode running.
  if (TheProgram().TrackMenu(menu.get(), x, y) != kCmdMoveItem) return;
  itemMoveMode = false;
  group_.EndMove();
  InvalidateMainWindow(false);
}

void Page::ShowItemMenu(Item* item, int x, int y, DockItem* dock) {
  if (!item) return;
  group_.Select(item);
  // Pending painting is done now, so the window is up to date while the menu is open.
  if (const HWND window = GetMainWindow()) UpdateWindow(window);
  // The item's own entries take the point in its container's coordinates.
  const int ix = dock ? x - dock->GetRect()->left : x;
  const int iy = dock ? y - dock->GetRect()->top : y;
  const ItemMenuState state{.locked = dock ? dock->ItemsLocked() : record.lockItems,
                            .inDock = dock != nullptr,
                            .pinned = item->pinned,
                            .canCopy = item->CanCopy()};
  // The lambda runs between the head and the tail of the menu, and its answer decides whether a
  // separator follows the item's entries.
  const UniqueMenu menu = BuildItemMenu(state, [item, ix, iy](HMENU own) { return item->AddMenuItems(own, ix, iy); });
  // The menu is placed at the page point, while the command gets the point relative to the item's
  // container.
  RunItemMenuCommand(TheProgram().TrackMenu(menu.get(), x, y), item, ix, iy, dock);
}

void Page::RunItemMenuCommand(int command, Item* item, int x, int y, DockItem* dock) {
  switch (command) {
    // Zero means the menu was closed without a choice.
    case 0:
      break;
    case kCmdProperties: {
      std::unique_ptr<ItemDlg> dialog = ItemTypes().CreateDialog(item->typeId);
      if (!dialog) break;
      dialog->item = item;
      item->Invalidate();
      if (dock) {
        // The dock is remembered while its child's dialog is open and cleared again once the
        // dialog returns.
        dockInEdit = dock;
        dockInEditName = dock->GetName();
      }
      const bool ok = dialog->DoModal(GetMainWindow());
      // A theme reloaded while the dialog was open has destroyed the page and its items.
      if (!StillShows(this, item)) break;
      dockInEdit = nullptr;
      dockInEditName.clear();
      // Saving goes through the item's owner and only after OK; cancelling just repaints.
      if (ok && item->owner) item->owner->SaveItem(item);
      item->Invalidate();
      break;
    }
    case kCmdDeleteItem:
      // The selection is cleared before the item can disappear, and stays cleared if the user
      // answers No.
      group_.selected = nullptr;
      if (dock) {
        if (TheProgram().ShowMessageBox(u"Are you sure you want to delete this item?", u"Confirmation",
                                        MB_YESNO | MB_ICONQUESTION) == IDYES) {
          // The dock's child list and the page's group drop the item before RemoveItem, so neither
          // is left holding a pointer to it.
          dock->Children().Forget(item);
          group_.Forget(item);
          dock->RemoveItem(item);
        }
      } else if (manager_) {
        manager_->DeleteItem(item);
      }
      InvalidateMainWindow(false);
      break;
    case kCmdMoveItem:
      // This must come before the dock is recorded below, because BeginMoveItem clears dockInEdit.
      BeginMoveItem(item);
      if (dock) {
        dockInEdit = dock;
        dockInEditName = dock->GetName();
      }
      break;
    case kCmdBringToFront:
    case kCmdSendToBack:
      if (dock) {
        command == kCmdBringToFront ? dock->BringItemToFront(item) : dock->SendItemToBack(item);
      } else if (command == kCmdBringToFront) {
        BringItemToFront(item);
      } else {
        SendItemToBack(item);
      }
      item->Invalidate();
      group_.selected = nullptr;
      break;
    case kCmdPinned:
      TogglePinned(item);
      break;
    case kCmdCopy: {
      ItemClipboard& clipboard = GetItemClipboard();
      // The clipboard notes where the item is stored, by folder and file number, not a copy of its
      // contents.
      clipboard.folder = AddBackslash(GetItemFolder());
      clipboard.fileNumber = item->fileNumber;
      break;
    }
    default:
      // Ids not handled above belong to the entries the item added itself, so those must not reuse
      // the ids of this switch.
      item->OnMenuCommand(command, x, y);
      break;
  }
}

void Page::RunAuthorPageMenu(int x, int y) {
  // A page menu concerns no item, so the selection goes before the state is read.
  group_.Select(nullptr);
  const AuthorMenuState state{
      .authorMode = AuthorModeOn(),
      .severalPages = manager_ && manager_->Pages().size() > 1,
      .firstPage = manager_ && manager_->GetCurrentPage() == this && manager_->IsFirstPageCurrent(),
      .taskbar = record.showTaskbar,
      .lockItems = record.lockItems,
      .showNotifiers = group_.showNotifiers,
      .pluginMoveMode = pluginMoveMode,
      .canPaste = GetItemClipboard().HoldsItem(),
  };
  const UniqueMenu menu = BuildAuthorPageMenu(state);
  OnPageMenuCommand(TheProgram().TrackMenu(menu.get(), x, y), x, y);
}

void Page::RunUserPageMenu(int x, int y) {
  const UniqueMenu menu = BuildUserPageMenu();
  OnPageMenuCommand(TheProgram().TrackMenu(menu.get(), x, y), x, y);
}

void Page::OnPageMenuCommand(int command, int x, int y) {
  Program& program = TheProgram();
  // Widget commands form an open range above the base and so can't be cases of the switch.
  if (command >= kAddWidgetCommandBase) {
    AddNewItem(command, x, y);
    return;
  }
  switch (command) {
    case kCmdWallpaper:
      EditWallpaper();
      break;
    case kCmdManagePlugins:
      if (program.ManagePlugins(record.pluginNames)) SavePageFile();
      break;
    case kCmdQuit:
      program.Quit();
      break;
    case kCmdNewPage:
      if (manager_) manager_->NewPage();
      break;
    case kCmdFirstPage:
      if (manager_) manager_->MakeCurrentPageFirst();
      break;
    case kCmdDeletePage:
      if (manager_) manager_->ConfirmDeletePage();
      break;
    case kCmdProperties:
      program.EditPageProperties(*this);
      // Pinned items appear across pages, and the edited properties may change which of them this
      // page hides.
      for (auto& item : PinnedItems()) item->hiddenOnThisPage = IsPinnedHidden(*item);
      // The pinned items, the tab bar and the soft keys it may have changed show at once.
      InvalidateMainWindow(false);
      break;
    case kCmdTaskbar:
      record.showTaskbar = !record.showTaskbar;
      program.SetTaskbarShown(record.showTaskbar);
      SavePageFile();
      break;
    case kCmdLockItems:
      record.lockItems = !record.lockItems;
      SavePageFile();
      break;
    case kCmdMovePlugins:
      pluginMoveMode = !pluginMoveMode;
      // The window is repainted at once, with or without the plugin outlines, before the plugins
      // themselves are hidden or shown.
      InvalidateMainWindow(true);
      SetPluginsHidden(pluginMoveMode);
      break;
    case kCmdShowNotifiers:
      group_.showNotifiers = !group_.showNotifiers;
      InvalidateMainWindow(false);
      break;
    case kCmdSettings:
      program.ShowSettings();
      break;
    case kCmdAuthorMode:
      if (!manager_) break;
      manager_->SetAuthorMode(!manager_->authorMode);
      // Entering author mode ends plugin moving: the outlines are painted away first, then the
      // plugins come back.
      if (pluginMoveMode && manager_->authorMode) {
        pluginMoveMode = false;
        InvalidateMainWindow(true);
        SetPluginsHidden(false);
      }
      break;
    case kCmdPaste:
      Paste();
      break;
    case kCmdChangeTheme:
      RunProgram(GetAppFolder() + u"ZEPSkins.exe", u"", 0);
      break;
    default:
      // A menu closed without a choice also ends up here with command 0, so the id is checked
      // before an editor is opened.
      if (IsEventScriptCommand(command)) program.EditEventScript(EventScriptPath(command, GetThemeFolder(), GetFolder()));
      break;
  }
}

void Page::AddNewItem(int command, int x, int y) {
  std::unique_ptr<Item> item = CreateNewItem(command, x, y, this);
  if (!item) return;
  // The next free place on top: with three items already on the page, the new one gets 3. It is
  // set before SaveItem so that it is stored too.
  item->zOrder = static_cast<std::int32_t>(items.size());
  SaveItem(item.get());
  items.push_back(std::move(item));
  // `item` is empty after the move, so the new item is reached through the list.
  items.back()->Invalidate();
}
