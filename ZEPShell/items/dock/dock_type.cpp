/*
 * Adds the dock's row to the item type table, with two factories that make a new Dock or DockDlg
 * on each call and hand it to the caller.
 */
#include "items/dock/dock_type.h"

#include <memory>

#include "engine/items/item_factory.h"
#include "items/dock/dock.h"
#include "items/dock/dock_dlg.h"

void RegisterDockType(ItemFactory& table) {
  table.Register({.id = kDock,
                  .name = u"Dock",
                  .group = WidgetGroup::kMain,
                  .children = ChildrenKind::kDock,
                  .createItem = []() -> std::unique_ptr<Item> { return std::make_unique<Dock>(); },
                  .createDialog = []() -> std::unique_ptr<ItemDlg> { return std::make_unique<DockDlg>(); }});
}
