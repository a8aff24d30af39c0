// The speed dial's row of the item type table.
#pragma once

class ItemFactory;

void RegisterContactType(ItemFactory& table);
