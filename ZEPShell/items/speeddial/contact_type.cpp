/*
 * Registers the kContact type with two factories, so that a Create or CreateDialog call makes a
 * new Contact or ContactDlg, handed to the caller as a unique_ptr.
 */
#include "items/speeddial/contact_type.h"

#include <memory>

#include "engine/items/item_factory.h"
#include "items/speeddial/contact.h"
#include "items/speeddial/contact_dlg.h"

void RegisterContactType(ItemFactory& table) {
  table.Register({.id = kContact,
                  .name = u"Speed Dial",
                  .group = WidgetGroup::kMain,
                  .createItem = []() -> std::unique_ptr<Item> { return std::make_unique<Contact>(); },
                  .createDialog = []() -> std::unique_ptr<ItemDlg> { return std::make_unique<ContactDlg>(); }});
}
