/*
 * Adds the status icon to the item type table, pairing its id and name with the functions that
 * create the item and its dialog, each handed to the caller as owner.
 */
#include "info/status/status_type.h"

#include "engine/items/item_factory.h"
#include "info/status/status.h"
#include "info/status/status_dlg.h"

std::unique_ptr<Item> CreateStatus() { return std::make_unique<Status>(); }

std::unique_ptr<ItemDlg> CreateStatusDlg() { return std::make_unique<StatusDlg>(); }

void RegisterStatusType(ItemFactory& table) {
  table.Register({.id = kStatus,
                  .name = u"Status Icon",
                  .group = WidgetGroup::kMain,
                  .createItem = CreateStatus,
                  .createDialog = CreateStatusDlg});
}
