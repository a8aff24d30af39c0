// The items a container owns, in ascending z-order.
#pragma once

#include <memory>
#include <vector>

class Item;

using ItemList = std::vector<std::unique_ptr<Item>>;
