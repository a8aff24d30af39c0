// The pages' and the page manager's part of a theme export: what they write into the open theme
// file, in the order the file keeps.
#include <array>
#include <memory>

#include "engine/export/theme_file_writer.h"
#include "engine/items/container.h"
#include "engine/items/item.h"
#include "engine/pages/page.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "engine/serial/serial_functor.h"
#include "foundation/files/path_text.h"

namespace {

constexpr std::array<std::u16string_view, 8> kPageScripts = {
    u"g_left.script", u"g_right.script", u"g_up.script",      u"g_down.script",
    u"left.script",   u"right.script",   u"EnterPage.script", u"LeavePage.script"};

constexpr std::array<std::u16string_view, 6> kThemeScripts = {u"NotifyOn.script",  u"NotifyOff.script",
                                                             u"Wakeup.script",    u"SyncStart.script",
                                                             u"SyncEnd.script",   u"Startup.script"};

// Wraps the free function as a functor object, the form WriteThemeObject takes; there is no object
// with a Serialize method to bind here.
class WeatherSettingsFunctor : public ISerialFunctor {
 public:
  void Invoke(ISerializer* serializer) override { SerializeWeatherSettings(serializer); }
};

// Writes the items in list order. A container exports its own items right after its own entry and
// before the next item; for other items the cast gives null.
void ExportItemList(const ItemList& items, const std::u16string& folder) {
  for (const auto& item : items) {
    WriteThemeItem(ItemFilePath(folder, item->fileNumber), item.get());
    if (auto* container = dynamic_cast<Container*>(item.get())) container->ExportItems();
  }
}

}  // namespace

void Page::ExportItems() {
  const std::u16string base = AddBackslash(folder_);
  WriteThemeObject(base + u"page.dat", std::make_unique<SerialFunctor<Page>>(this, &Page::Serialize));
  ExportItemList(items, base);
  // PinnedItems() takes no page, so the same list would be written again for each page without the
  // flag.
  if (exportPinned) ExportItemList(PinnedItems(), AddBackslash(PinnedFolder()));
  for (const auto script : kPageScripts) WriteThemeEventsFile(base + std::u16string(script));
}

void PageManager::ExportThemeFiles() {
  WriteThemeObject(themeFolder_ + u"defaults.dat",
                   std::make_unique<SerialFunctor<PageManager>>(this, &PageManager::Serialize));
  WriteThemeObject(themeFolder_ + u"weather.dat", std::make_unique<WeatherSettingsFunctor>());
  for (const auto& page : pages_) {
    // ExportItems writes from the items in memory, so the page is loaded before it is exported.
    LoadOutOfTurn(page.get());
    // True for the first page alone: with three pages the flags are true, false, false. The
    // assignment also clears a flag left from an earlier export.
    page->exportPinned = page == pages_.front();
    page->ExportItems();
  }
  // Waits until the loop is over, when no page's items are needed for the export any more.
  UnloadInactivePages();
  for (const auto script : kThemeScripts) WriteThemeEventsFile(themeFolder_ + std::u16string(script));
}
