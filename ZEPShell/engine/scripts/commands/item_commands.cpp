#include "engine/items/item.h"
#include "engine/pages/page_manager.h"
#include "engine/scripts/commands/script_handlers.h"
#include "engine/shell/program.h"

// The argument is the item's ".item" path; the item reads its record and pictures again.
void ReloadItemCommand(int, int, std::u16string& argument, std::int32_t) {
  const PageManager* manager = PageManager::Instance();
  const Page* page = manager ? manager->GetCurrentPage() : nullptr;
  Item* item = page ? page->FindItemByFile(argument) : nullptr;
  if (!item) return;
  item->Unload();
  item->Reload();
  item->Invalidate();
}

void UpdateWeatherCommand(int, int, std::u16string&, std::int32_t) { TheProgram().UpdateWeatherNow(); }
