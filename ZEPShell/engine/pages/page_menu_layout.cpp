/*
 * Builds the popup menus entry by entry from plain state structs, without running them or touching
 * a page. The caller tracks the returned menu and gets back the command id of the chosen entry.
 * Submenus are filled first and then attached to their parent, so that a UniqueMenu on the root is
 * enough to free the whole tree. The item menu is made in two halves, head and tail, between which
 * BuildItemMenu lets the item add its own entries.
 */
#include "engine/pages/page_menu_layout.h"

#include <array>
#include <string>

#include "engine/items/item_factory.h"

namespace {

// The event scripts in menu order with their command ids.
struct ScriptEntryText {
  const char16_t* text;
  int command;
};
// Startup comes first in the menu, but its id, 29, lies outside the run from 21 to 27 that the
// other scripts use.
constexpr std::array<ScriptEntryText, 8> kScriptEntries{{
    {u"Startup", kCmdStartupScript},
    {u"Start Sync", 21},
    {u"End Sync", 22},
    {u"Device Wakeup", 23},
    {u"Notification Added", 24},
    {u"Notifications Cleared", 25},
    {u"Enter Page", 26},
    {u"Leave Page", 27},
}};

void Add(HMENU menu, int command, const char16_t* text, bool checked = false) {
  AppendMenu(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), static_cast<UINT_PTR>(command), text);
}

void Separator(HMENU menu) { AppendMenu(menu, MF_SEPARATOR, 0, nullptr); }

// The submenu belongs to `menu` from here on.
void AddSubmenu(HMENU menu, HMENU submenu, const char16_t* text) {
  // With MF_POPUP the id parameter carries the submenu's handle, hence the cast.
  AppendMenu(menu, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), text);
}

void AddWidgets(HMENU menu, WidgetGroup group, bool allowDock, bool allowGrid) {
  for (const ItemTypeRow& row : ItemTypes().Rows()) {
    if (row.group != group) continue;
    if ((row.children == ChildrenKind::kDock && !allowDock) || (row.children == ChildrenKind::kGrid && !allowGrid))
      continue;
    // The id is the base plus the item type's id, and OnPageMenuCommand takes any command at or
    // above the base as a widget. Fixed command ids must therefore stay below it.
    Add(menu, kAddWidgetCommandBase + row.id, std::u16string(row.name).c_str());
  }
}

}  // namespace

void BuildNewItemMenu(HMENU menu, bool allowDock, bool allowGrid) {
  HMENU text = CreatePopupMenu();
  AddWidgets(text, WidgetGroup::kText, allowDock, allowGrid);
  AddSubmenu(menu, text, u"Text");
  HMENU pim = CreatePopupMenu();
  AddWidgets(pim, WidgetGroup::kPim, allowDock, allowGrid);
  AddSubmenu(menu, pim, u"PIM");
  // The main group goes straight into the menu, below the two submenus.
  AddWidgets(menu, WidgetGroup::kMain, allowDock, allowGrid);
}

UniqueMenu BuildAuthorPageMenu(const AuthorMenuState& state) {
  UniqueMenu menu(CreatePopupMenu());
  HMENU root = menu.get();
  HMENU widgets = CreatePopupMenu();
  BuildNewItemMenu(widgets, true, true);
  AddSubmenu(root, widgets, u"Add Widget");
  Separator(root);

  HMENU page = CreatePopupMenu();
  Add(page, kCmdNewPage, u"New Page");
  // Delete is left out, not greyed, when the caller reports a single page.
  if (state.severalPages) Add(page, kCmdDeletePage, u"Delete");
  Separator(page);
  Add(page, kCmdFirstPage, u"First Page", state.firstPage);
  Add(page, kCmdTaskbar, u"Taskbar", state.taskbar);
  Add(page, kCmdLockItems, u"Lock Items", state.lockItems);
  Add(page, kCmdShowNotifiers, u"Show Notifiers", state.showNotifiers);
  Separator(page);
  Add(page, kCmdProperties, u"Properties");
  AddSubmenu(root, page, u"Page");

  HMENU plugins = CreatePopupMenu();
  Add(plugins, kCmdManagePlugins, u"Manage");
  Add(plugins, kCmdMovePlugins, u"Move", state.pluginMoveMode);
  AddSubmenu(root, plugins, u"Plugins");
  Separator(root);
  Add(root, kCmdWallpaper, u"Wallpaper");
  Separator(root);

  HMENU scripts = CreatePopupMenu();
  for (const auto& entry : kScriptEntries) Add(scripts, entry.command, entry.text);
  AddSubmenu(root, scripts, u"Scripts");
  // The separator depends on the same test as Paste, so no empty section shows when there is
  // nothing to paste.
  if (state.canPaste) {
    Separator(root);
    Add(root, kCmdPaste, u"Paste");
  }
  Separator(root);
  // The text names the mode the command switches to, not the one in effect.
  Add(root, kCmdAuthorMode, state.authorMode ? u"Enter User Mode" : u"Enter Author Mode");
  Add(root, kCmdSettings, u"Settings");
  Separator(root);
  Add(root, kCmdQuit, u"Quit");
  return menu;
}

UniqueMenu BuildUserPageMenu() {
  UniqueMenu menu(CreatePopupMenu());
  HMENU root = menu.get();
  Add(root, kCmdAuthorMode, u"Enter Author Mode");
  Separator(root);
  Add(root, kCmdWallpaper, u"Wallpaper");
  Add(root, kCmdChangeTheme, u"Change Theme");
  Separator(root);
  Add(root, kCmdSettings, u"Settings");
  Add(root, kCmdQuit, u"Quit");
  return menu;
}

UniqueMenu BuildStopMovingMenu() {
  UniqueMenu menu(CreatePopupMenu());
  // The id is the one that starts a move; RunStopMovingMenu compares against it to end the move.
  Add(menu.get(), kCmdMoveItem, u"Stop Moving");
  return menu;
}

void AppendItemMenuHead(HMENU menu, const ItemMenuState& state) {
  Add(menu, kCmdMoveItem, u"Move");
  Separator(menu);
  // Locked items lose the stacking entries together with their separator, but can still be moved
  // and deleted.
  if (!state.locked) {
    Add(menu, kCmdBringToFront, u"Bring to Front");
    Add(menu, kCmdSendToBack, u"Send to Back");
    Separator(menu);
  }
  // Items in a dock can be neither pinned nor copied. Outside a dock, a pinned item shows Pinned
  // with its check mark but no Copy.
  if (!state.inDock) {
    Add(menu, kCmdPinned, u"Pinned", state.pinned);
    Separator(menu);
    if (!state.pinned && state.canCopy) Add(menu, kCmdCopy, u"Copy");
  }
  Add(menu, kCmdDeleteItem, u"Delete");
  Separator(menu);
}

void AppendItemMenuTail(HMENU menu, bool ownEntriesAdded) {
  // The head already ends with a separator, so a second one is added only when the item's own
  // entries stand in between.
  if (ownEntriesAdded) Separator(menu);
  Add(menu, kCmdProperties, u"Properties");
}
