// The ".item" files of one folder: their names, the first free number, loading every item of the
// folder and saving one item.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/items/item_list.h"

class Container;

// "<folder>\<number>.item" and "<folder>\<number>.script"; `folder` may end in "\" or not.
std::u16string ItemFilePath(const std::u16string& folder, int number);
std::u16string ItemScriptPath(const std::u16string& folder, int number);

// The first n = 0, 1, 2, ... without an ".item" file of that number in the folder.
int FirstFreeItemNumber(const std::u16string& folder);

// The number a file name stands for: the leading decimal digits of the name cut at its last ".",
// 0 when there are none.
int ItemNumberOfFileName(const std::u16string& name);

// Every "*.item" file of the folder in the file system's order that opens and whose type the
// factory knows, read through the item's Serialize with the theme folder as base path. Each item
// gets its owner, file number, type id and `pinned` before it reads, and OnLoaded after; `beforeRead`
// and `afterRead` run around both (the page marks the dock it is loading). Files that do not open or have an
// unknown type are skipped and stay. Each item appended is owned by `owner`. At most
// kMaxItemsPerFolder items are loaded; a folder holding more is reported in the device log.
inline constexpr std::size_t kMaxItemsPerFolder = 1000;
struct ItemLoadHooks {
  std::function<void(Item&)> beforeRead;
  std::function<void(Item&)> afterRead;
};
void LoadItemsOfFolder(const std::u16string& folder, Container* owner, bool pinned, ItemList& out,
                       const ItemLoadHooks& hooks = {});

// The item of one ".item" file, read as the folder loader reads each; null when the file does not
// open or its type is unknown.
std::unique_ptr<Item> LoadItemFile(const std::u16string& path, Container* owner, int number, bool pinned,
                                   const ItemLoadHooks& hooks = {});

// Orders by ascending z-order, keeping the order of equal ones.
void SortByZOrder(ItemList& items);

// Writes the item's file into `folder` (its script beside it), giving it the first free number
// when it has none; the folder and its parents are made first.
void SaveItemInFolder(Item& item, const std::u16string& folder);

// Gives the items the z-orders 0, 1, 2, ... in list order and saves each into `folder`.
void RenumberAndSave(ItemList& items, const std::u16string& folder);
