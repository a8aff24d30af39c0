#include "engine/items/item_factory.h"

#include "engine/items/item.h"

ItemFactory<Item>& ItemCreators() {
  static ItemFactory<Item> creators;
  return creators;
}

ItemFactory<ItemDlg>& ItemDialogCreators() {
  static ItemFactory<ItemDlg> creators;
  return creators;
}
