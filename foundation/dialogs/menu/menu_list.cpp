/*
 * Builds, runs and frees menus through plain functions. A list owns its entries and an entry owns
 * its submenu, so deleting the top list frees the whole tree.
 */
#include "foundation/dialogs/menu/menu_list.h"

#include <new>

#include "foundation/dialogs/menu/menu_dlg.h"

MenuList* CreateMenuList() { return new (std::nothrow) MenuList; }

void AppendMenuEntry(MenuList* list, UINT flags, UINT_PTR value, LPCWSTR text) {
  // Nothing is taken over here, so a submenu passed in `value` still belongs to the caller.
  if (!list) return;
  auto entry = std::make_unique<MenuEntry>();
  entry->text = text ? text : u"";
  // Tested first, so with both flags set `value` is ignored.
  if (flags & kMenuEntrySeparator) {
    entry->separator = true;
  } else if (flags & kMenuEntrySubmenu) {
    entry->submenu.reset(reinterpret_cast<MenuList*>(value));
  } else {
    entry->commandId = static_cast<int>(value);
  }
  list->entries.push_back(std::move(entry));
}

int RunMenuList(MenuList* list, HWND owner) {
  if (!list) return 0;
  Menu::MenuDlg dialog(list);
  dialog.DoModal(owner);
  return dialog.Result();
}

void DestroyMenuList(MenuList* list) { delete list; }
