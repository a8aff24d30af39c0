// The meter's row of the item type table.
#pragma once

#include <memory>

class Item;
class ItemDlg;
class ItemFactory;

std::unique_ptr<Item> CreateMeter();
std::unique_ptr<ItemDlg> CreateMeterDlg();

void RegisterMeterType(ItemFactory& table);
