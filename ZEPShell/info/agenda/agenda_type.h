// The agenda's row of the item type table.
#pragma once

#include <memory>

class Item;
class ItemDlg;
class ItemFactory;

std::unique_ptr<Item> CreateCalendarText();
std::unique_ptr<ItemDlg> CreateCalendarTextDlg();

void RegisterAgendaType(ItemFactory& table);
