// The grid's row in the item type table.
#pragma once

class ItemFactory;

void RegisterGridType(ItemFactory& table);
