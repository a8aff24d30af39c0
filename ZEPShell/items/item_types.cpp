#include "items/item_types.h"

#include "items/button/button_type.h"
#include "items/dock/dock_type.h"

void RegisterLauncherItemTypes(ItemFactory& table) {
  RegisterButtonType(table);
  RegisterDockType(table);
}
