/*
 * Builds the list of pages from the theme's folder and keeps the theme's settings in step with it.
 * LoadTheme drops the old pages and pinned items, reads the settings, makes a page for each
 * matching folder and loads only the current one. While the manager lives, system events, the dock
 * backdrop painter and the editor's name lists hold a pointer to it, which the destructor takes
 * back. The first page is remembered by name, so a renamed page has to be reported here to be
 * found again.
 */
#include "engine/pages/page_manager.h"

#include <algorithm>

#include "engine/events/system_event_hub.h"
#include "engine/events/ui_thread_work.h"
#include "engine/export/weather_folders.h"
#include "engine/effects/dock_animation.h"
#include "engine/items/dock_visibility.h"
#include "engine/items/item_factory.h"
#include "engine/pages/pinned_items.h"
#include "engine/plugins/plugin_host.h"
#include "engine/pages/slide_pictures.h"
#include "engine/pages/tab_bar_record.h"
#include "engine/pages/theme_folder.h"
#include "engine/scripts/editor/script_name_lists.h"
#include "engine/serial/serial_file.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "foundation/files/replacing_file.h"
#include "foundation/handles/unique_handle.h"

namespace {

// Set at the start of the constructor, so code reached while the theme loads can already find the
// manager.
PageManager* g_pageManager = nullptr;

// Joins the two 32-bit halves into one number that compares in time order: high 1 and low 5 give
// 4294967301.
std::uint64_t Ticks(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

PageManager* PageManager::Instance() { return g_pageManager; }

PageManager::PageManager() {
  g_pageManager = this;
  // The hub calls from its own threads; the pages are the UI thread's.
  wakeUpSubscription_ = SubscribeSystemEvent(
      kEventSuspend, std::make_unique<UiThreadFunctor>(std::make_unique<Functor<PageManager>>(this, &PageManager::OnWakeUp)));
  activeSyncSubscription_ = SubscribeSystemEvent(
      kEventActiveSync,
      std::make_unique<UiThreadFunctor>(std::make_unique<Functor<PageManager>>(this, &PageManager::OnActiveSyncChanged)));
  BuildBanner();
  // A dock effect repaints the page without the dock under it; the command editor lists the docks.
  SetDockBackdropPainter([this](Surface& surface) {
    if (current_) current_->Paint(&surface, true);
  });
  // The lists are fetched, changed and stored back whole, so the entries set by others survive.
  ScriptNameLists lists = GetScriptNameLists();
  lists.docks = [this](StringList& out) { GetDockNames(out); };
  lists.grids = [this](StringList& out) { GetGridNames(out); };
  lists.images = [this](StringList& out) { GetImageNames(out); };
  SetScriptNameLists(std::move(lists));
  LoadTheme(true);
}

// The callbacks that capture this manager are removed before its pages are freed, so none of them
// can reach a page that has gone.
PageManager::~PageManager() {
  FreeTabBar();
  SetDockBackdropPainter(nullptr);
  ScriptNameLists lists = GetScriptNameLists();
  lists.docks = nullptr;
  lists.grids = nullptr;
  lists.images = nullptr;
  SetScriptNameLists(std::move(lists));
  UnsubscribeSystemEvent(wakeUpSubscription_);
  UnsubscribeSystemEvent(activeSyncSubscription_);
  ResetPages();
  ClearPinnedItems();
  if (g_pageManager == this) g_pageManager = nullptr;
}

void PageManager::ResolveThemeFolder() {
  themeFolder_ = ResolveThemeFolderPath();
  SetThemeFolder(themeFolder_);
}

void PageManager::LoadTheme(bool waitForStorage) {
  LoadWeatherIconSettings();
  ResetPages();
  ClearPinnedItems();
  tabBarShown = false;
  FreeTabBar();
  // Copied because ResolveThemeFolder overwrites the member. On the first load it is empty, which
  // counts as a change of theme.
  const std::u16string previousFolder = themeFolder_;
  ResolveThemeFolder();
  // The docks' remembered states outlive a reload of the same theme, not a change of theme.
  if (_wcsicmp(previousFolder.c_str(), themeFolder_.c_str()) != 0) dock_visibility::Clear();
  if (waitForStorage) WaitForThemeStorage(themeFolder_);
  foundation::RemoveReplaceLeftovers(themeFolder_, true);

  // Has to come before the folder search, which compares each page's name with the first page name
  // read here.
  LoadDatFile(themeFolder_ + u"defaults.dat", [this](ISerializer* s) { Serialize(s); }, themeFolder_,
              Settings().clearType);
  LoadDatFile(themeFolder_ + u"weather.dat", SerializeWeatherSettings, themeFolder_, true);

  WIN32_FIND_DATA found{};
  foundation::UniqueFind find(FindFirstFile((themeFolder_ + std::u16string(kPageFolderPrefix) + u"*").c_str(), &found));
  if (find) {
    do {
      // The search pattern also matches plain files of that name; only folders are pages.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
      auto page = std::make_unique<Page>(themeFolder_ + found.cFileName, this);
      page->creationTime = Ticks(found.ftCreationTime);
      if (_wcsicmp(page->GetName().c_str(), firstPageName.c_str()) == 0) current_ = page.get();
      pages_.push_back(std::move(page));
    } while (FindNextFile(find.get(), &found));
  }
  // FindFirstFile promises no order by age, so the creation times decide. Pages with equal times
  // stay in the order they were found.
  std::stable_sort(pages_.begin(), pages_.end(), [](const std::unique_ptr<Page>& a, const std::unique_ptr<Page>& b) {
    return a->creationTime < b->creationTime;
  });

  // A theme without page folders still gets one page, so the code below can rely on a front page
  // and a current one.
  if (pages_.empty()) {
    const std::u16string folder = themeFolder_ + std::u16string(kPageFolderPrefix) + u"Desktop";
    pages_.push_back(std::make_unique<Page>(folder, this));
    CreateFolderPath(folder);
  }
  // No folder bears the stored first page name, so the oldest page takes its place and the
  // settings are saved with the new name.
  if (!current_) MakeFirstPageCurrent();
  LoadPlugins(themeFolder_);

  current_->Load(true);
  TheProgram().PublishPageName(current_->GetName());
  RunScriptFile(themeFolder_ + u"Startup.script");
}

void PageManager::MakeFirstPageCurrent() {
  current_ = pages_.front().get();
  firstPageName = current_->GetName();
  SaveSettings();
}

// One routine both reads and writes, so the order of the calls is the file's format. The unused
// integer keeps its place in that order; dropping it would shift each value after it.
void PageManager::Serialize(ISerializer* s) {
  s->SerializeString(firstPageName);
  s->SerializeBool(authorMode);
  std::int32_t unused = 0;
  s->SerializeInt(unused);
  s->SerializeBool(showLaunchAnimations);
  s->SerializeBool(overrideLaunchAnimations);
  s->SerializeBool(tabBarShown);
  s->SerializeInt(tabBarAtBottom);
  SerializeTabBar(s);
  s->SerializeInt(reservedValue);
  s->SerializeBool(tabBarPreview);
  // A tab bar stored as hidden does not keep the record just read.
  if (s->Reading() && !tabBarShown) ClearTabBar();
}

// Works on copies: an export rewrites the folder paths for the file, and those paths must not
// reach the running program's settings. Only a read stores the copies back.
void SerializeWeatherSettings(ISerializer* s) {
  ProgramSettings& settings = Settings();
  std::u16string large = settings.weatherIconPath;
  std::u16string small = settings.weatherSmallIconPath;
  std::u16string medium = settings.weatherMediumIconPath;
  std::int32_t largeType = settings.weatherIconType;
  std::int32_t smallType = settings.weatherSmallIconType;
  std::int32_t mediumType = settings.weatherMediumIconType;
  if (s->Exporting()) {
    for (auto* folder : {&large, &small, &medium}) *folder = ExportedWeatherFolder(*folder);
  }
  s->SerializeString(large);
  s->SerializeString(small);
  s->SerializeString(medium);
  s->SerializeInt(largeType);
  s->SerializeInt(smallType);
  s->SerializeInt(mediumType);
  if (!s->Reading()) return;
  settings.weatherIconPath = large;
  settings.weatherSmallIconPath = small;
  settings.weatherMediumIconPath = medium;
  settings.weatherIconType = largeType;
  settings.weatherSmallIconType = smallType;
  settings.weatherMediumIconType = mediumType;
}

void PageManager::SaveSettings() {
  WriteDatFile(themeFolder_ + u"defaults.dat", [this](ISerializer* s) { Serialize(s); }, themeFolder_);
  WriteDatFile(themeFolder_ + u"weather.dat", SerializeWeatherSettings, themeFolder_);
}

// The current pointer and the slide pictures are cleared before the pages they may refer to are
// destroyed. The default first page name is set in memory only, not saved.
void PageManager::ResetPages() {
  current_ = nullptr;
  GetSlidePictures() = SlidePictures{};
  pages_.clear();
  firstPageName = kDefaultFirstPageName;
}

bool PageManager::IsFirstPageCurrent() const {
  return current_ && _wcsicmp(current_->GetName().c_str(), firstPageName.c_str()) == 0;
}

void PageManager::MakeCurrentPageFirst() {
  if (!current_) return;
  firstPageName = current_->GetName();
  SaveSettings();
}

// Does nothing unless the renamed page was the first one, compared without regard to case.
void PageManager::RenameFirstPage(const std::u16string& oldName, const std::u16string& newName) {
  if (_wcsicmp(oldName.c_str(), firstPageName.c_str()) != 0) return;
  firstPageName = newName;
  SaveSettings();
}
