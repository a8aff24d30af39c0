// The shortcut's row of the item type table.
#pragma once

class ItemFactory;

void RegisterShortcutType(ItemFactory& table);
