// The information widget types of this library, registered with the item type table at start.
#pragma once

class ItemFactory;

void RegisterInfoItemTypes(ItemFactory& table);
