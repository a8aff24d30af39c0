/*
 * Enters the clock in the item type table with two creator functions, so that registering builds
 * neither a Clock nor its dialog until one of them is called.
 */
#include "info/clock/clock_creators.h"

#include "engine/items/item_factory.h"
#include "info/clock/clock.h"
#include "info/clock/clock_dlg.h"

std::unique_ptr<Item> CreateClock() { return std::make_unique<Clock>(); }

std::unique_ptr<ItemDlg> CreateClockDlg() { return std::make_unique<ClockDlg>(); }

void RegisterClockType(ItemFactory& table) {
  table.Register({.id = kClock,
                  .name = u"Clock",
                  .group = WidgetGroup::kMain,
                  .createItem = CreateClock,
                  .createDialog = CreateClockDlg});
}
