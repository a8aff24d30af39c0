// The dock's row in the item type table.
#pragma once

class ItemFactory;

void RegisterDockType(ItemFactory& table);
