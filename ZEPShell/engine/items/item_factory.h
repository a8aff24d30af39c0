// ItemFactory: creators of items and of their properties dialogs, by item type id. Item types
// register as they are built; an id without a creator creates nothing, and the file that named it
// is skipped and left on disk.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

class Item;
class ItemDlg;

template <class T>
class ItemFactory {
 public:
  using Creator = std::unique_ptr<T> (*)();

  // Stores the creator under the id; an id already held keeps its first creator (false).
  bool Register(std::int32_t typeId, Creator creator) {
    if (!creator) return false;
    return creators_.try_emplace(typeId, creator).second;
  }

  // A new object of the id's type, or null when no creator is registered for it.
  std::unique_ptr<T> Create(std::int32_t typeId) const {
    const auto found = creators_.find(typeId);
    if (found == creators_.end()) return nullptr;
    return found->second();
  }

 private:
  std::map<std::int32_t, Creator> creators_;
};

// The two program-wide maps, empty until the program registers its item types.
ItemFactory<Item>& ItemCreators();
ItemFactory<ItemDlg>& ItemDialogCreators();
