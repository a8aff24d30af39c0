// A finger-friendly popup menu: the caller builds a list of entries, runs it as a full-screen
// dialog and gets back the command id of the entry picked, or 0.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

// Append flags, as the platform's menus have them.
inline constexpr UINT kMenuEntrySeparator = 0x800;
inline constexpr UINT kMenuEntrySubmenu = 0x10;

struct MenuList;

struct MenuEntry {
  std::u16string text;
  bool separator = false;
  int commandId = 0;  // 0 for separators and submenu entries
  std::unique_ptr<MenuList> submenu;
  RECT rect{};  // where the row was last painted
};

struct MenuList {
  std::vector<std::unique_ptr<MenuEntry>> entries;
};

// A new empty list; null when memory is exhausted.
MenuList* CreateMenuList();
// Appends an entry. With kMenuEntrySeparator a separator; else with kMenuEntrySubmenu `value` is a
// MenuList* that the entry takes over; else `value` is the command id. Nothing for a null list.
void AppendMenuEntry(MenuList* list, UINT flags, UINT_PTR value, LPCWSTR text);
// Runs the menu full-screen over `owner`; the picked entry's command id, or 0 when cancelled, when
// nothing was picked or for a null list.
int RunMenuList(MenuList* list, HWND owner);
// Frees the list with its entries and their submenus. Nothing for null.
void DestroyMenuList(MenuList* list);
