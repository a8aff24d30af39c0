// The launcher widget types of this library, registered with the item type table at start.
#pragma once

class ItemFactory;

void RegisterLauncherItemTypes(ItemFactory& table);
