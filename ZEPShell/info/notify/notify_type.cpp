#include "info/notify/notify_type.h"

#include "engine/items/item_factory.h"
#include "info/notify/notify.h"
#include "info/notify/notify_dlg.h"

std::unique_ptr<Item> CreateNotify() { return std::make_unique<Notify>(); }

std::unique_ptr<ItemDlg> CreateNotifyDlg() { return std::make_unique<NotifyDlg>(); }

void RegisterNotifyType(ItemFactory& table) {
  table.Register({.id = kNotify,
                  .name = u"Notifier",
                  .group = WidgetGroup::kMain,
                  .shownWithNotifiers = true,
                  .createItem = CreateNotify,
                  .createDialog = CreateNotifyDlg});
}
