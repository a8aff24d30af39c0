// Menus of this process: each HMENU names a list of items kept here. Items of a popup kind
// point at another menu, which a cascade opens.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "windows.h"

namespace ce::menus {

struct MenuItem {
  UINT flags = 0;  // MF_ bits that describe the item (kind and state)
  UINT id = 0;     // the command, 0 for a separator and for a popup item
  HMENU popup = nullptr;
  std::u16string text;

  bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
  bool IsPopup() const { return popup != nullptr; }
  bool IsEnabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }
  bool IsSelectable() const { return !IsSeparator() && IsEnabled(); }
};

// Makes an empty menu; null only when the table is full.
HMENU NewMenu(bool popup);
// Runs `edit` on the menu's items under the table's lock; false (ERROR_INVALID_MENU_HANDLE) when
// the handle names no menu.
bool EditMenu(HMENU menu, const std::function<void(std::vector<MenuItem>&)>& edit);
// A copy of the menu's items; nullopt when the handle names no menu.
std::optional<std::vector<MenuItem>> SnapshotMenu(HMENU menu);
// Frees the menu and, as the platform does, the popups its items hold.
bool FreeMenu(HMENU menu);

// The item that `item` names: by position with MF_BYPOSITION, else by command, searching popups
// too; runs `visit` on it and returns whether one was found.
bool VisitItem(HMENU menu, UINT item, UINT flags, const std::function<void(MenuItem&)>& visit);

}  // namespace ce::menus
