// The theme's pinned items: the items of its "Pinned" folder, loaded once with the first page and
// shown on every page that does not hide them. The list and the container that owns its items
// live here, program-wide, so that no pinned item ever points at a page that has gone.
#pragma once

#include <string>

#include "engine/items/container.h"
#include "engine/pages/item_files.h"

// In ascending z-order.
ItemList& PinnedItems();

// The owner of every pinned item: its folder is the theme's "Pinned" folder, its geometry the
// current page's.
Container& PinnedItemsOwner();

// The theme folder + "Pinned".
std::u16string PinnedFolder();

// Destroys every pinned item and empties the list.
void ClearPinnedItems();
