/*
 * Keeps the process's menus in one table, keyed by the number inside each HMENU and guarded by one
 * mutex. EditMenu and VisitItem run the caller's function while holding that mutex, and it is not
 * recursive, so such a function must not call back into this table. SnapshotMenu copies the items
 * out instead, which lets callers read them or call other menu functions without the lock.
 */
#include "menus/menu.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace ce::menus {
namespace {

struct Menu {
  bool popup = false;
  std::vector<MenuItem> items;
};

struct MenuTable {
  std::mutex mutex;
  std::unordered_map<UINT_PTR, std::unique_ptr<Menu>> menus;
  UINT_PTR next = 0x10000;
};

MenuTable& Table() {
  // Not deleted, so menus can still be used while other static objects are being destroyed.
  static auto* table = new MenuTable;
  return *table;
}

// The pointer is good only while the caller holds the table's mutex, since FreeMenu may erase the
// menu afterwards.
Menu* FindLocked(HMENU menu) {
  auto& menus = Table().menus;
  const auto it = menus.find(reinterpret_cast<UINT_PTR>(menu));
  if (it == menus.end()) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return nullptr;
  }
  return it->second.get();
}

// Depth-first search for a command; popups are followed at most this deep, so a menu that
// holds itself cannot loop.
constexpr int kMaxDepth = 16;

MenuItem* FindByCommandLocked(Menu* menu, UINT id, int depth) {
  if (!menu || depth > kMaxDepth) return nullptr;
  for (MenuItem& item : menu->items) {
    if (!item.IsPopup() && !item.IsSeparator() && item.id == id) return &item;
  }
  // Popups come after this menu's own items, so a command found here wins over the same command
  // deeper down.
  for (MenuItem& item : menu->items) {
    if (!item.IsPopup()) continue;
    const auto it = Table().menus.find(reinterpret_cast<UINT_PTR>(item.popup));
    // A popup freed on its own leaves a stale handle in the item, which is skipped.
    if (it == Table().menus.end()) continue;
    if (MenuItem* found = FindByCommandLocked(it->second.get(), id, depth + 1)) return found;
  }
  return nullptr;
}

}  // namespace

HMENU NewMenu(bool popup) {
  MenuTable& table = Table();
  std::lock_guard lock(table.mutex);
  const UINT_PTR value = table.next;
  table.next += 4;
  auto menu = std::make_unique<Menu>();
  menu->popup = popup;
  table.menus.emplace(value, std::move(menu));
  return reinterpret_cast<HMENU>(value);
}

bool EditMenu(HMENU menu, const std::function<void(std::vector<MenuItem>&)>& edit) {
  std::lock_guard lock(Table().mutex);
  Menu* found = FindLocked(menu);
  if (!found) return false;
  edit(found->items);
  return true;
}

std::optional<std::vector<MenuItem>> SnapshotMenu(HMENU menu) {
  std::lock_guard lock(Table().mutex);
  Menu* found = FindLocked(menu);
  if (!found) return std::nullopt;
  return found->items;
}

bool FreeMenu(HMENU menu) {
  std::vector<HMENU> popups;
  {
    std::lock_guard lock(Table().mutex);
    const auto it = Table().menus.find(reinterpret_cast<UINT_PTR>(menu));
    if (it == Table().menus.end()) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return false;
    }
    for (const MenuItem& item : it->second->items)
      if (item.IsPopup()) popups.push_back(item.popup);
    // Erased before its popups, so a menu that holds itself is gone by the second visit. The
    // recursion waits until the lock is released because each call takes it again.
    Table().menus.erase(it);
  }
  for (HMENU popup : popups) FreeMenu(popup);
  return true;
}

bool VisitItem(HMENU menu, UINT item, UINT flags, const std::function<void(MenuItem&)>& visit) {
  std::lock_guard lock(Table().mutex);
  Menu* found = FindLocked(menu);
  if (!found) return false;
  MenuItem* target = nullptr;
  if (flags & MF_BYPOSITION) {
    if (item < found->items.size()) target = &found->items[item];
  } else {
    target = FindByCommandLocked(found, item, 0);
  }
  if (!target) return false;
  visit(*target);
  return true;
}

}  // namespace ce::menus
