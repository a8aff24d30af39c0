#include "program/item_registration.h"

#include "engine/items/item_factory.h"
#include "info/info_item_types.h"
#include "items/item_types.h"

// Each widget library registers its types here as it lands.
void RegisterItemTypes() {
  RegisterInfoItemTypes(ItemTypes());
  RegisterLauncherItemTypes(ItemTypes());
}
