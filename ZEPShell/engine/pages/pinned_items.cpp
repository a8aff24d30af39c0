/*
 * Holds the pinned items and their owner in function-local statics, built on first use and
 * belonging to no page. The owner looks up the current page on each child-area call instead of
 * keeping a pointer, so a page change needs no update here.
 */
#include "engine/pages/pinned_items.h"

#include "engine/items/item.h"
#include "engine/pages/page.h"
#include "engine/pages/page_geometry.h"
#include "engine/pages/page_manager.h"
#include "engine/shell/shell_context.h"

namespace {

class PinnedOwner final : public Container {
 public:
  std::u16string GetFolder() override { return PinnedFolder(); }

  void GetChildArea(RECT& out, Item* child) override {
    if (Page* page = CurrentPage()) {
      page->GetChildArea(out, child);
    } else {
      // With no manager or no current page, children get the whole main client area.
      out = MainClientArea();
    }
  }

  void GetBounds(RECT& out) override { out = MainClientArea(); }

  void SaveItem(Item* child) override {
    if (child) SaveItemInFolder(*child, PinnedFolder());
  }

  // The theme export writes the pinned items with the first page.
  void ExportItems() override {}

 private:
  static Page* CurrentPage() {
    PageManager* manager = PageManager::Instance();
    return manager ? manager->GetCurrentPage() : nullptr;
  }
};

}  // namespace

ItemList& PinnedItems() {
  static ItemList items;
  return items;
}

Container& PinnedItemsOwner() {
  static PinnedOwner owner;
  return owner;
}

std::u16string PinnedFolder() { return GetThemeFolder() + u"Pinned"; }

void ClearPinnedItems() { PinnedItems().clear(); }
