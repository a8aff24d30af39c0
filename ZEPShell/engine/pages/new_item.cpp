#include "engine/pages/new_item.h"

#include "engine/items/container.h"
#include "engine/items/item.h"
#include "engine/items/item_dlg.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/shell/shell_context.h"

std::unique_ptr<Item> CreateNewItem(int command, int x, int y, Container* container) {
  const int type = command - kAddWidgetCommandBase;
  std::unique_ptr<ItemDlg> dialog = ItemTypes().CreateDialog(type);
  std::unique_ptr<Item> item = ItemTypes().Create(type);
  if (!dialog || !item || !container) return nullptr;
  item->owner = container;
  RECT bounds{};
  container->GetBounds(bounds);
  item->MoveTo(x - bounds.left, y - bounds.top);
  item->typeId = type;
  dialog->item = item.get();
  if (!dialog->DoModal(GetMainWindow())) return nullptr;
  return item;
}
