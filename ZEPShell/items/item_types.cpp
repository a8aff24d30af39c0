#include "items/item_types.h"

#include <memory>

#include "engine/items/item_dlg.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "items/button/btn_dlg.h"
#include "items/button/button.h"

void RegisterLauncherItemTypes() {
  ItemCreators().Register(kButton, []() -> std::unique_ptr<Item> { return std::make_unique<Button>(); });
  ItemDialogCreators().Register(kButton, []() -> std::unique_ptr<ItemDlg> { return std::make_unique<BtnDlg>(); });
}
