#include "engine/items/item_factory.h"

#include "engine/items/item.h"
#include "engine/items/item_dlg.h"
#include "items/item_types.h"
#include "engine/items/item_type.h"
#include "info/clock/clock_creators.h"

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
  RegisterLauncherItemTypes();
  ItemCreators().Register(kClock, CreateClock);
  ItemDialogCreators().Register(kClock, CreateClockDlg);
}
