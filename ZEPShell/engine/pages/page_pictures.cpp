// Pictures of pages that are not on the screen: painted off screen once, kept by each page, and
// used by page transitions and finger slides.
#include <algorithm>

#include <windows.h>

#include "engine/pages/page_manager.h"
#include "engine/pages/slide_pictures.h"
#include "engine/plugins/plugin_host.h"
#include "engine/pages/page_geometry.h"
#include "engine/shell/shell_context.h"
#include "engine/wallpaper/page_wallpaper.h"
#include "foundation/surfaces/surface.h"
#include "foundation/system/display.h"

// Copies the rows above the work area from the live screen, so the picture gets the task bar as it
// looks at this moment. Without such rows or a picture it does nothing.
void CopyTaskbarRows(PixelSurface* picture) {
  const int rows = GetScreenMetrics().workAreaTop;
  if (!picture || rows <= 0) return;
  const HDC screen = GetDC(nullptr);
  const HDC dc = PixelSurfaceGetDC(picture);
  if (screen && dc) BitBlt(dc, 0, 0, PixelSurfaceGetWidth(picture), rows, screen, 0, 0, SRCCOPY);
  if (dc) PixelSurfaceReleaseDC(picture, dc);
  if (screen) ReleaseDC(nullptr, screen);
}

SlidePictures& GetSlidePictures() {
  static SlidePictures pictures;
  return pictures;
}

// current_ points to the page while it loads, so code asking the manager for the current page
// during Load gets this one. The page on show is put back afterwards.
void PageManager::LoadOutOfTurn(Page* page) {
  if (page->loaded) return;
  Page* const shown = current_;
  current_ = page;
  page->Load(false);
  current_ = shown;
}

void PageManager::PaintOffScreen(Page* page) {
  std::unique_ptr<Surface> surface = CreateSurface(RECT{0, 0, GetScreenWidth(), GetScreenHeight()});
  // The surface is temporary; what remains is the page's picture, which Page::Paint fills at its
  // end.
  if (surface) page->Paint(surface.get(), true);
}

PixelSurface* PageManager::RenderSurface(Page* page) {
  if (!page) return nullptr;
  // A page that already has a picture returns it as it is, without painting again.
  if (!page->GetSurface()) {
    LoadOutOfTurn(page);
    // Being silent, this doesn't prepare slide pictures, so PrepareSlidePictures can call here
    // without starting itself again.
    page->Activate(true, true, false, true);
    PaintOffScreen(page);
    page->Deactivate();
    // Leaving the page drawn off screen hid the hosted plugins; the page shown keeps its own.
    if (current_) ShowPlugins(current_->record.pluginNames);
    // Activating the other page applied its wallpaper, so the current page's is put back.
    if (current_ && current_ != page) ApplyPageWallpaper(current_->record);
    if (current_ && current_->record.showTaskbar && !page->record.showTaskbar) CopyTaskbarRows(page->GetSurface());
  }
  return page->GetSurface();
}

PixelSurface* PageManager::PreparePicture(Page* page, RECT& band) {
  if (!page) return nullptr;
  page->GetChildArea(band, nullptr);
  band = MainClientToScreen(band);
  // Pages that differ in showing the task bar must move from the very top row.
  if (current_ && page->record.showTaskbar != current_->record.showTaskbar) band.top = 0;
  if (current_ && page->record.softKeysShown == current_->record.softKeysShown) {
    RECT shown;
    current_->GetChildArea(shown, nullptr);
    // With the same soft key setting the band reaches to the lower of the two ends, 774 for 774
    // and 760; with different settings it takes in the full screen height.
    band.bottom = std::max(band.bottom, MainClientToScreen(shown).bottom);
  } else {
    band.bottom = GetScreenHeight();
  }
  return RenderSurface(page);
}

PixelSurface* PageManager::PreparePreviousPicture(const std::u16string& name, RECT& band) {
  return PreparePicture(FindPageOrPrevious(name), band);
}

PixelSurface* PageManager::PrepareNextPicture(const std::u16string& name, RECT& band) {
  return PreparePicture(FindPageOrNext(name), band);
}

void PageManager::PrepareSlidePictures() {
  if (!current_ || !current_->record.slideBetweenPages) return;
  SlidePictures& slide = GetSlidePictures();
  slide.previous = FindPageOrPrevious(current_->record.previousPageName);
  slide.next = FindPageOrNext(current_->record.nextPageName);
  // Each neighbour is painted only if it has no picture yet. With two pages and no matching names,
  // previous and next are the same page, and the second call finds the picture ready.
  PreparePreviousPicture(current_->record.previousPageName, slide.previousArea);
  PrepareNextPicture(current_->record.nextPageName, slide.nextArea);
}
