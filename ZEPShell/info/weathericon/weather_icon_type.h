// The weather icon's row of the item type table.
#pragma once

#include <memory>

class Item;
class ItemDlg;
class ItemFactory;

std::unique_ptr<Item> CreateWeatherIcon();
std::unique_ptr<ItemDlg> CreateWeatherIconDlg();

void RegisterWeatherIconType(ItemFactory& table);
