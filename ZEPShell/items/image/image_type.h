// The image widget's row of the item type table.
#pragma once

class ItemFactory;

void RegisterImageType(ItemFactory& table);
