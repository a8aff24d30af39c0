// The page's hold handling and its popup menus: the item menu in author mode, the author page
// menu and the short user page menu, and what their commands do.
#include <windows.h>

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
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/folders.h"
#include "foundation/files/path_text.h"
#include "foundation/launch/program_launch.h"

namespace {

// Where the page-menu and author-menu commands hold: outside every item.
constexpr int kPageMenuPoint = -1000;
constexpr int kAuthorMenuPoint = -10000;

void InvalidateMainWindow(bool update) {
  const HWND window = GetMainWindow();
  if (!window) return;
  InvalidateRect(window, nullptr, FALSE);
  if (update) UpdateWindow(window);
}

void BringMainWindowToFront() {
  if (const HWND window = GetMainWindow()) SetForegroundWindow(window);
}

}  // namespace

void Page::OnHold(int x, int y) {
  const bool authorMode = AuthorModeOn();
  const bool authorMenu = authorMode || x == kAuthorMenuPoint || y == kAuthorMenuPoint;
  Item* hit = HitTest(x, y);
  if (!authorMode && hit) {
    if (hit->HandlesHold(x, y)) {
      hit->OnHold(x, y);
      return;
    }
    hit = nullptr;
  }
  if (itemMoveMode) {
    RunStopMovingMenu(x, y);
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
  OnHold(kPageMenuPoint, kPageMenuPoint);
}

void Page::ShowAuthorMenu() {
  BringMainWindowToFront();
  OnHold(kAuthorMenuPoint, kAuthorMenuPoint);
}

void Page::BeginMoveItem(Item* item) {
  itemMoveMode = true;
  dockInEdit = nullptr;
  dockInEditName.clear();
  group_.Select(item);
  InvalidateMainWindow(false);
}

void Page::RunStopMovingMenu(int x, int y) {
  const UniqueMenu menu = BuildStopMovingMenu();
  if (TheProgram().TrackMenu(menu.get(), x, y) != kCmdMoveItem) return;
  itemMoveMode = false;
  group_.EndMove();
  InvalidateMainWindow(false);
}

void Page::ShowItemMenu(Item* item, int x, int y) {
  if (!item) return;
  group_.Select(item);
  if (const HWND window = GetMainWindow()) UpdateWindow(window);
  const ItemMenuState state{
      .locked = record.lockItems, .inDock = false, .pinned = item->pinned, .canCopy = item->CanCopy()};
  const UniqueMenu menu = BuildItemMenu(state, [item, x, y](HMENU own) { return item->AddMenuItems(own, x, y); });
  const int command = TheProgram().TrackMenu(menu.get(), x, y);
  switch (command) {
    case 0:
      break;
    case kCmdProperties: {
      std::unique_ptr<ItemDlg> dialog = ItemTypes().CreateDialog(item->typeId);
      if (!dialog) break;
      dialog->item = item;
      item->Invalidate();
      if (dialog->DoModal(GetMainWindow()) && item->owner) item->owner->SaveItem(item);
      item->Invalidate();
      break;
    }
    case kCmdDeleteItem:
      group_.selected = nullptr;
      if (manager_) manager_->DeleteItem(item);
      InvalidateMainWindow(false);
      break;
    case kCmdMoveItem:
      BeginMoveItem(item);
      break;
    case kCmdBringToFront:
    case kCmdSendToBack:
      if (command == kCmdBringToFront) {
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
      clipboard.folder = AddBackslash(GetItemFolder());
      clipboard.fileNumber = item->fileNumber;
      break;
    }
    default:
      item->OnMenuCommand(command, x, y);
      break;
  }
}

void Page::RunAuthorPageMenu(int x, int y) {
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
      for (auto& item : PinnedItems()) item->hiddenOnThisPage = IsPinnedHidden(*item);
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
      InvalidateMainWindow(true);
      program.SetPluginsHidden(pluginMoveMode);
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
      if (pluginMoveMode && manager_->authorMode) {
        pluginMoveMode = false;
        InvalidateMainWindow(true);
        program.SetPluginsHidden(false);
      }
      break;
    case kCmdPaste:
      Paste();
      break;
    case kCmdChangeTheme:
      RunProgram(GetAppFolder() + u"ZEPSkins.exe", u"", 0);
      break;
    default:
      if (IsEventScriptCommand(command)) program.EditEventScript(EventScriptPath(command, GetThemeFolder(), GetFolder()));
      break;
  }
}

void Page::AddNewItem(int command, int x, int y) {
  std::unique_ptr<Item> item = CreateNewItem(command, x, y, this);
  if (!item) return;
  item->zOrder = static_cast<std::int32_t>(items.size());
  SaveItem(item.get());
  items.push_back(std::move(item));
  items.back()->Invalidate();
}
