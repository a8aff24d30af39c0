// The month calendar's row of the item type table.
#pragma once

#include <memory>

class Item;
class ItemDlg;
class ItemFactory;

std::unique_ptr<Item> CreateCalendar();
std::unique_ptr<ItemDlg> CreateCalendarDlg();

void RegisterCalendarType(ItemFactory& table);
