#include "engine/pages/new_item.h"

#include <algorithm>

#include "engine/items/container.h"
#include "engine/items/item.h"
#include "engine/items/item_dlg.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/shell/shell_context.h"

namespace {

// The offset that brings [low, high) inside [areaLow, areaHigh), its start first when it cannot fit.
int ShiftInto(long low, long high, long areaLow, long areaHigh) {
  if (high > areaHigh) return static_cast<int>(std::max(areaHigh - high, areaLow - low));
  if (low < areaLow) return static_cast<int>(areaLow - low);
  return 0;
}

// A new item held for near an edge would reach under the tab bar or a pinned dock, or off the
// screen, where no tap can get at it: it moves inside the area its container leaves to children.
void KeepInsideChildArea(Item& item, Container& container) {
  RECT area{};
  container.GetChildArea(area, &item);
  const RECT rect = *item.GetRect();
  const int dx = ShiftInto(rect.left, rect.right, area.left, area.right);
  const int dy = ShiftInto(rect.top, rect.bottom, area.top, area.bottom);
  if (dx != 0 || dy != 0) item.MoveTo(rect.left + dx, rect.top + dy);
}

}  // namespace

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
  KeepInsideChildArea(*item, *container);
  return item;
}
