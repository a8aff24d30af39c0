// The button's row of the item type table.
#pragma once

class ItemFactory;

void RegisterButtonType(ItemFactory& table);
