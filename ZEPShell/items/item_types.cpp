/*
 * Hands the given item table to each widget type's own registration function in turn; a new
 * launcher widget type needs its call added here.
 */
#include "items/item_types.h"

#include "items/button/button_type.h"
#include "items/dock/dock_type.h"
#include "items/grid/grid_type.h"
#include "items/image/image_type.h"
#include "items/shortcut/shortcut_type.h"
#include "items/slider/slider_type.h"
#include "items/speeddial/contact_type.h"

void RegisterLauncherItemTypes(ItemFactory& table) {
  RegisterButtonType(table);
  RegisterDockType(table);
  RegisterGridType(table);
  RegisterShortcutType(table);
  RegisterImageType(table);
  RegisterContactType(table);
  RegisterSliderType(table);
}
