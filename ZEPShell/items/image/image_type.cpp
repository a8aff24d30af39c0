/*
 * Ties the image widget's type id to its name, its group and the two functions that make a new,
 * caller-owned item and its properties dialog.
 */
#include "items/image/image_type.h"

#include <memory>

#include "engine/items/item_factory.h"
#include "items/image/image_obj.h"
#include "items/image/image_obj_dlg.h"

void RegisterImageType(ItemFactory& table) {
  table.Register({.id = kImageObj,
                  .name = u"Image",
                  .group = WidgetGroup::kMain,
                  .createItem = []() -> std::unique_ptr<Item> { return std::make_unique<ImageObj>(); },
                  .createDialog = []() -> std::unique_ptr<ItemDlg> { return std::make_unique<ImageObjDlg>(); }});
}
