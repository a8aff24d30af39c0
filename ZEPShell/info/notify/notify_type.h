// The notifier's row of the item type table.
#pragma once

#include <memory>

class Item;
class ItemDlg;
class ItemFactory;

std::unique_ptr<Item> CreateNotify();
std::unique_ptr<ItemDlg> CreateNotifyDlg();

void RegisterNotifyType(ItemFactory& table);
