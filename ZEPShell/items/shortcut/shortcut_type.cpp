/*
 * Enters the shortcut in the item table with two factory functions, so the table makes the item
 * and its dialog, each owned by the caller, without knowing their classes.
 */
#include "items/shortcut/shortcut_type.h"

#include <memory>

#include "engine/items/item_factory.h"
#include "items/shortcut/shortcut.h"
#include "items/shortcut/shortcut_dlg.h"

void RegisterShortcutType(ItemFactory& table) {
  table.Register({.id = kShortcut,
                  .name = u"Shortcut",
                  .group = WidgetGroup::kMain,
                  .createItem = []() -> std::unique_ptr<Item> { return std::make_unique<Shortcut>(); },
                  .createDialog = []() -> std::unique_ptr<ItemDlg> { return std::make_unique<ShortcutDlg>(); }});
}
