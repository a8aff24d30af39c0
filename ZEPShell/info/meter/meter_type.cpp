/*
 * Enters the meter in the item type table with its id, name, group and two factories, each
 * returning a new object that the caller owns through a base class pointer.
 */
#include "info/meter/meter_type.h"

#include "engine/items/item_factory.h"
#include "info/meter/meter.h"
#include "info/meter/meter_dlg.h"

std::unique_ptr<Item> CreateMeter() { return std::make_unique<Meter>(); }

std::unique_ptr<ItemDlg> CreateMeterDlg() { return std::make_unique<MeterDlg>(); }

void RegisterMeterType(ItemFactory& table) {
  table.Register({.id = kMeter,
                  .name = u"Meter",
                  .group = WidgetGroup::kMain,
                  .createItem = CreateMeter,
                  .createDialog = CreateMeterDlg});
}
