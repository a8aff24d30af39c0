// Building menus: the calls over the process's menu table.
#include "menus/menu.h"

using namespace ce::menus;

namespace {

constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT | MF_RADIOCHECK;
constexpr UINT kKindBits = MF_POPUP | MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK | MF_OWNERDRAW;

// Splits up the flags of the call: state and kind bits stay with the item, while MF_BYPOSITION,
// which only says how to find a place, is dropped. The popup is looked up before InsertMenu edits
// the parent, because SnapshotMenu takes the lock that EditMenu holds during its callback.
std::optional<MenuItem> MakeItem(UINT flags, UINT_PTR id_or_popup, LPCWSTR text) {
  MenuItem item;
  item.flags = flags & (kStateBits | kKindBits);
  if (flags & MF_POPUP) {
    item.popup = reinterpret_cast<HMENU>(id_or_popup);
    if (!SnapshotMenu(item.popup)) return std::nullopt;
  } else if (!(flags & MF_SEPARATOR)) {
    item.id = static_cast<UINT>(id_or_popup);
  }
  // An owner-drawn item passes the program's own data in place of a string, so it is not read as
  // text.
  if (!(flags & (MF_SEPARATOR | MF_OWNERDRAW)) && text) item.text = text;
  return item;
}

}  // namespace

extern "C" {

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }
BOOL DestroyMenu(HMENU menu) { return FreeMenu(menu) ? TRUE : FALSE; }

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id_or_popup, LPCWSTR text) {
  const auto item = MakeItem(flags, id_or_popup, text);
  if (!item) return FALSE;
  if (flags & MF_BYPOSITION) {
    return EditMenu(menu, [&](std::vector<MenuItem>& items) {
             const std::size_t at = position < items.size() ? position : items.size();  // past the end appends
             items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), *item);
           }) ? TRUE : FALSE;
  }
  // By command: before the item with that command in this menu, or at the end when none.
  return EditMenu(menu, [&](std::vector<MenuItem>& items) {
           // Popups and separators have id 0, so they are passed over; otherwise a position of 0
           // would match them.
           auto it = items.begin();
           while (it != items.end() && (it->IsPopup() || it->IsSeparator() || it->id != position)) ++it;
           items.insert(it, *item);
         }) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id_or_popup, LPCWSTR text) {
  // The largest UINT is past the end of the list, so InsertMenu puts the item last.
  return InsertMenu(menu, static_cast<UINT>(-1), (flags | MF_BYPOSITION), id_or_popup, text);
}

// Takes out the first match only and leaves a popup it held alive; DeleteMenu is the call that
// frees it. A popup item can be removed by position but not by command.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  bool removed = false;
  const bool known = EditMenu(menu, [&](std::vector<MenuItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      const bool match = (flags & MF_BYPOSITION) ? i == position
                                                  : (!items[i].IsPopup() && !items[i].IsSeparator() && items[i].id == position);
      if (match) {
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
        return;
      }
    }
  });
  return known && removed ? TRUE : FALSE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  HMENU popup = nullptr;
  // Read before the removal, after which the same position names the next item. By command there
  // is nothing to fetch, since RemoveMenu skips popups then.
  if (flags & MF_BYPOSITION) popup = GetSubMenu(menu, static_cast<int>(position));
  if (!RemoveMenu(menu, position, flags)) return FALSE;
  if (popup) FreeMenu(popup);
  return TRUE;
}

// Returns the old check bit, or 0xFFFFFFFF when no item is found. Unchecking a checked item
// returns MF_CHECKED (8) and clears the bit; the other flags stay.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  DWORD previous = static_cast<DWORD>(-1);
  VisitItem(menu, item, flags, [&](MenuItem& found) {
    previous = found.flags & MF_CHECKED;
    found.flags = (found.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  });
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  BOOL previous = -1;
  VisitItem(menu, item, flags, [&](MenuItem& found) {
    previous = static_cast<BOOL>(found.flags & (MF_GRAYED | MF_DISABLED));
    // Both bits are replaced together, so MF_ENABLED, which is 0, clears grayed and disabled at
    // once.
    found.flags = (found.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  });
  return previous;
}

HMENU GetSubMenu(HMENU menu, int position) {
  const auto items = SnapshotMenu(menu);
  if (!items || position < 0 || static_cast<std::size_t>(position) >= items->size()) return nullptr;
  return (*items)[static_cast<std::size_t>(position)].popup;
}

int GetMenuItemCount(HMENU menu) {
  const auto items = SnapshotMenu(menu);
  return items ? static_cast<int>(items->size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  const auto items = SnapshotMenu(menu);
  if (!items || position < 0 || static_cast<std::size_t>(position) >= items->size()) return static_cast<UINT>(-1);
  const MenuItem& item = (*items)[static_cast<std::size_t>(position)];
  // A separator gives 0, while a popup gives the same -1 as a bad position.
  return item.IsPopup() ? static_cast<UINT>(-1) : item.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  UINT state = static_cast<UINT>(-1);
  HMENU popup = nullptr;
  VisitItem(menu, item, flags, [&](MenuItem& found) {
    state = found.flags;
    popup = found.popup;
  });
  if (popup) {
    // A popup's state carries its item count in the high byte.
    const auto items = SnapshotMenu(popup);
    // A grayed popup (0x11) with 3 items gives 0x0311; flags above the low byte make way for the
    // count.
    state = (state & 0xFF) | (static_cast<UINT>(items ? items->size() : 0) << 8);
  }
  return state;
}

}  // extern "C"
