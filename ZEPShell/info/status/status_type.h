// The status icon's row of the item type table.
#pragma once

#include <memory>

class Item;
class ItemDlg;
class ItemFactory;

std::unique_ptr<Item> CreateStatus();
std::unique_ptr<ItemDlg> CreateStatusDlg();

void RegisterStatusType(ItemFactory& table);
