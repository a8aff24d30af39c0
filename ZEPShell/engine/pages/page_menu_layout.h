// The page's popup menus as the user sees them: the author page menu, the user page menu, the
// item menu and the "Add Widget" submenu, built from the state they show. The page runs them and
// acts on the chosen command.
#pragma once

#include <memory>
#include <type_traits>

#include <windows.h>

enum PageMenuCommand : int {
  kCmdWallpaper = 1,
  kCmdManagePlugins = 2,
  kCmdQuit = 3,
  kCmdNewPage = 4,
  kCmdFirstPage = 5,
  kCmdDeletePage = 6,
  kCmdProperties = 7,
  kCmdTaskbar = 8,
  kCmdLockItems = 9,
  kCmdMovePlugins = 10,
  kCmdDeleteItem = 11,
  kCmdMoveItem = 12,
  kCmdBringToFront = 13,
  kCmdSendToBack = 14,
  kCmdShowNotifiers = 15,
  kCmdPinned = 16,
  kCmdSettings = 17,
  kCmdAuthorMode = 18,
  kCmdCopy = 19,
  kCmdPaste = 20,
  kCmdFirstEventScript = 21,  // 21 ... 27: the theme and page event scripts
  kCmdLastEventScript = 27,
  kCmdChangeTheme = 28,
  kCmdStartupScript = 29,
};

struct MenuDeleter {
  void operator()(HMENU menu) const {
    if (menu) DestroyMenu(menu);
  }
};
using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

// Fills `menu` with the widgets, command id 100 + item type; Dock and Grid only when allowed.
void BuildNewItemMenu(HMENU menu, bool allowDock, bool allowGrid);

struct AuthorMenuState {
  bool authorMode = false;
  bool severalPages = false;
  bool firstPage = false;
  bool taskbar = false;
  bool lockItems = false;
  bool showNotifiers = false;
  bool pluginMoveMode = false;
  bool canPaste = false;
};
UniqueMenu BuildAuthorPageMenu(const AuthorMenuState& state);
UniqueMenu BuildUserPageMenu();
// The single "Stop Moving" entry of item move mode.
UniqueMenu BuildStopMovingMenu();

struct ItemMenuState {
  bool locked = false;
  bool inDock = false;
  bool pinned = false;
  bool canCopy = true;
};
// The item's own entries go in through `addOwn`, which answers whether it added any.
template <class AddOwn>
UniqueMenu BuildItemMenu(const ItemMenuState& state, AddOwn&& addOwn);

void AppendItemMenuHead(HMENU menu, const ItemMenuState& state);
void AppendItemMenuTail(HMENU menu, bool ownEntriesAdded);

template <class AddOwn>
UniqueMenu BuildItemMenu(const ItemMenuState& state, AddOwn&& addOwn) {
  UniqueMenu menu(CreatePopupMenu());
  AppendItemMenuHead(menu.get(), state);
  AppendItemMenuTail(menu.get(), addOwn(menu.get()));
  return menu;
}
