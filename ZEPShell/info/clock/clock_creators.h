// The clock's creators for the item factory's two maps.
#pragma once

#include <memory>

class Item;
class ItemDlg;

std::unique_ptr<Item> CreateClock();
std::unique_ptr<ItemDlg> CreateClockDlg();
