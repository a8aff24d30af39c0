// The text widgets' rows of the item type table: the custom text, the registry text and the task
// count.
#pragma once

#include <memory>

class Item;
class ItemDlg;
class ItemFactory;

std::unique_ptr<Item> CreateTextObj();
std::unique_ptr<ItemDlg> CreateTextObjDlg();
std::unique_ptr<Item> CreateRegText();
std::unique_ptr<ItemDlg> CreateRegTextDlg();
std::unique_ptr<Item> CreateTaskCount();
std::unique_ptr<ItemDlg> CreateTaskCountDlg();

void RegisterTextObjType(ItemFactory& table);
void RegisterRegTextType(ItemFactory& table);
void RegisterTaskCountType(ItemFactory& table);
