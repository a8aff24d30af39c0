// The clock's row of the item type table.
#pragma once

#include <memory>

class Item;
class ItemDlg;
class ItemFactory;

std::unique_ptr<Item> CreateClock();
std::unique_ptr<ItemDlg> CreateClockDlg();

void RegisterClockType(ItemFactory& table);
