// PageManager: the one program-wide owner of the current theme: its folder, its pages in the
// order their folders were created, the page shown, the theme's settings ("defaults.dat" and
// "weather.dat") and the author-mode banner. It switches pages, adds and deletes them, paints the
// page shown and hands it the stylus and the d-pad.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "engine/shell/system_event_kind.h"
#include "engine/pages/dock_request.h"
#include "engine/pages/page.h"
#include "engine/serial/serializer.h"
#include "foundation/images/dib_image.h"

class Item;
class Surface;

// The main window's posted request to delete the current page (wParam 0) or an item (wParam 1,
// lParam the item), sent once a menu or question has closed.
inline constexpr UINT kDeleteRequestMessage = 0x800A;
// Posted to the main window after a wake-up switch: wParam is the page's hardware-key lock.
inline constexpr UINT kKeyLockRequestMessage = 0x8015;

inline constexpr std::u16string_view kDefaultFirstPageName = u"Desktop";

// Page transition ids the callers pass; the transitions themselves play elsewhere.
inline constexpr int kTransitionNone = 0;
inline constexpr int kTransitionSlideLeft = 1;
inline constexpr int kTransitionSlideRight = 2;

class PageManager {
 public:
  // Registers the item types and loads the theme, waiting for its storage card.
  PageManager();
  ~PageManager();
  PageManager(const PageManager&) = delete;
  PageManager& operator=(const PageManager&) = delete;

  // The one instance while it lives.
  static PageManager* Instance();

  // Theme and settings.
  // (Re)loads the theme of the display's orientation; the caller activates the current page.
  void LoadTheme(bool waitForStorage);
  void ResolveThemeFolder();
  const std::u16string& GetThemeFolder() const { return themeFolder_; }
  // "defaults.dat": first page, author mode, launch animations, tab bar and its record.
  void Serialize(ISerializer* s);
  // Writes "defaults.dat" and "weather.dat" into the theme folder.
  void SaveSettings();
  // Writes the theme into the open theme file: its settings, every page (reading the pages not
  // read yet, and unloading them again) and the theme's event scripts.
  void ExportThemeFiles();
  // Deletes every page; no page is current and the first page is "Desktop".
  void ResetPages();
  bool IsFirstPageCurrent() const;
  void MakeCurrentPageFirst();
  // Follows a renamed page when it was the first one, saving the settings.
  void RenameFirstPage(const std::u16string& oldName, const std::u16string& newName);

  // Pages. Names compare without regard to case.
  Page* GetCurrentPage() const { return current_; }
  const std::vector<std::unique_ptr<Page>>& Pages() const { return pages_; }
  Page* FindPageByName(const std::u16string& name) const;
  // The page of that name, else the one before (after) the current page, wrapping round.
  Page* FindPageOrPrevious(const std::u16string& name) const;
  Page* FindPageOrNext(const std::u16string& name) const;
  void GetPageNames(StringList& out) const;

  // Switching: writes "LastPage", runs the old page's leave and the new page's enter script,
  // activates and paints the new page, and unloads the items of the others.
  void GoToPage(Page* page, int transition, bool applyKeyLock, bool animate);
  void GoToPageByName(const std::u16string& name, int transition, bool applyKeyLock, bool animate);
  void GoToPageOrNext(const std::u16string& name);
  void GoToPageOrPrevious(const std::u16string& name);
  void GoBackPage(int transition);
  // Shows, hides or toggles the named dock of the current page with its effect and step count;
  // nothing when the page has no such dock. Script commands and the command line both come here.
  void ApplyDockCommand(DockRequest request, const std::u16string& dock, int effect, int steps);
  // Appends the names of the current page's docks, then of the pinned docks shown on it.
  void GetDockNames(StringList& out) const;
  // Appends the names of the current page's grids (inside its docks too), then of the pinned ones.
  void GetGridNames(StringList& out) const;
  // Appends the names of the current page's images (inside its docks too), then of the pinned ones.
  void GetImageNames(StringList& out) const;

  // Page list editing.
  // A new page "Page_<n>" (the first n without a folder) after the last, with the current page's
  // settings, shown at once.
  Page* NewPage();
  // Asks, and on Yes posts the delete request for the current page.
  void ConfirmDeletePage();
  void OnDeleteRequest(WPARAM kind, LPARAM item);
  // Deletes the current page and its folder after showing the page after it; the page after it
  // becomes the first page when the deleted one was. Nothing while it is the only page.
  void DeleteCurrentPage();
  // Asks, and on Yes deletes the item of the current page or the pinned items with its files.
  void DeleteItem(Item* item);
  // Every page but `page` takes the wallpaper and saves it; pages not yet read are read first.
  void ApplyWallpaperToOtherPages(const Page* page, const std::u16string& path, std::int32_t kind,
                                  std::int32_t color1, std::int32_t color2, std::int32_t interval);
  void UnloadInactivePages();
  void ReleaseSurfaces();

  // Page pictures. The page's picture, painted off screen first when it has none.
  PixelSurface* RenderSurface(Page* page);
  // The picture of the page before (after) the current one, by name or else wrapping, and the
  // band of the screen it slides into.
  PixelSurface* PreparePreviousPicture(const std::u16string& name, RECT& band);
  PixelSurface* PrepareNextPicture(const std::u16string& name, RECT& band);
  // When the current page slides between pages: its neighbours' pictures for the slide.
  void PrepareSlidePictures();

  // Painting and input.
  void Paint(Surface* surface);
  void SetAuthorMode(bool on);
  // Where the banner is drawn in the main window's client area.
  RECT BannerRect() const;
  const DibImage& Banner() const { return banner_; }
  bool OnStylusDown(int x, int y);
  void OnStylusMove(int x, int y);
  void OnStylusUp(int x, int y);
  void OnGestureEnd(int x, int y);
  void OnPress(int x, int y);
  void OnHold(int x, int y);
  // VK_UP, VK_DOWN, VK_RIGHT, any other key left.
  void OnDpad(int virtualKey);

  // Device events, on the UI thread. Waking from suspend: unless the system's off-screen dialog
  // is up, returns to the first page when the settings ask for it and runs "Wakeup.script".
  // ActiveSync: runs "SyncStart.script" or "SyncEnd.script" by the "Synchronizing" state.
  void OnWakeUp();
  void OnActiveSyncChanged();

  // Theme settings, stored in "defaults.dat".
  std::u16string firstPageName{kDefaultFirstPageName};
  std::int32_t reservedValue = 7;
  bool authorMode = false;
  bool showLaunchAnimations = true;
  bool overrideLaunchAnimations = false;
  bool tabBarShown = false;
  std::int32_t tabBarAtBottom = 1;
  bool tabBarPreview = false;

  // True while a page that is not yet current is activated to paint its picture.
  bool activating = false;
  // The stylus stroke under way belongs to the tab bar.
  bool penOnTabBar = false;

 private:
  void BuildBanner();
  int IndexOf(const Page* page) const;
  void MakeFirstPageCurrent();
  // Reads a page that is not shown, as the current page for the moment.
  void LoadOutOfTurn(Page* page);
  void PaintOffScreen(Page* page);
  PixelSurface* PreparePicture(Page* page, RECT& band);

  Page* current_ = nullptr;
  DibImage banner_;
  SystemEventHandle wakeUpSubscription_ = 0;
  SystemEventHandle activeSyncSubscription_ = 0;
  std::u16string themeFolder_;
  std::vector<std::unique_ptr<Page>> pages_;
};

// "weather.dat": the large, small and medium weather icon folders, then their three types.
// A reader stores them into the program's settings for as long as the theme is loaded.
void SerializeWeatherSettings(ISerializer* s);
