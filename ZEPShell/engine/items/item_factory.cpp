#include "engine/items/item_factory.h"

#include "engine/items/item.h"
#include "info/info_item_types.h"
#include "items/item_types.h"

ItemFactory<Item>& ItemCreators() {
  static ItemFactory<Item> creators;
  return creators;
}

ItemFactory<ItemDlg>& ItemDialogCreators() {
  static ItemFactory<ItemDlg> creators;
  return creators;
}

// Each widget library registers its types here as it lands.
void RegisterItemTypes() {
  RegisterInfoItemTypes();
  RegisterLauncherItemTypes();
}
