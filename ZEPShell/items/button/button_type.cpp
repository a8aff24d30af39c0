/*
 * Adds the button's row to the item factory; its two lambdas build a new Button or BtnDlg per call
 * and give the caller ownership.
 */
#include "items/button/button_type.h"

#include <memory>

#include "engine/items/item_factory.h"
#include "items/button/btn_dlg.h"
#include "items/button/button.h"

void RegisterButtonType(ItemFactory& table) {
  table.Register({.id = kButton,
                  .name = u"Button",
                  .group = WidgetGroup::kMain,
                  .createItem = []() -> std::unique_ptr<Item> { return std::make_unique<Button>(); },
                  .createDialog = []() -> std::unique_ptr<ItemDlg> { return std::make_unique<BtnDlg>(); }});
}
