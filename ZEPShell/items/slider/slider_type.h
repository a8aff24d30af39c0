// The slider's row of the item type table.
#pragma once

class ItemFactory;

void RegisterSliderType(ItemFactory& table);
