/*
 * Finds pages by name or position and carries out the change from one page to another. GoToPage is
 * the centre: the other ways of navigating only choose a page and pass it on. It leaves the old
 * page, prepares the new one's picture, plays the transition and only then makes the new page
 * current. Each page remembers the one shown before it, which GoBackPage uses. Docks of the
 * current page can be shown, hidden or toggled by name.
 */
#include <algorithm>

#include <windows.h>

#include "engine/effects/page_transition.h"
#include "engine/items/dock_item.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/slide_pictures.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "engine/tabbar/tab_bar.h"
#include "foundation/files/path_text.h"
#include "foundation/registry/registry.h"

namespace {

void RunPageScript(Page& page, const char16_t* name) {
  RunScriptFile(AddBackslash(page.GetFolder()) + name);
}

// The change from one page's picture to the other's; the rows that both pages leave to the task
// bar and the soft keys stand still.
void PlayTransition(Page& from, Page& to, int transition) {
  RECT fromArea{}, toArea{};
  from.GetScreenArea(fromArea);
  to.GetScreenArea(toArea);
  // The pictures leave the task bar's rows to the task bar: give them its look, so the band that
  // stands still through the change shows it.
  if (from.record.showTaskbar) CopyTaskbarRows(from.GetSurface());
  if (to.record.showTaskbar) CopyTaskbarRows(to.GetSurface());
  // The moving band covers the areas of both pages: if one starts at row 26 and the other at 0, it
  // starts at 0.
  PlayPageTransition(transition, from.GetSurface(), to.GetSurface(), std::min(fromArea.top, toArea.top),
                     std::max(fromArea.bottom, toArea.bottom));
}

void StoreLastPage(const std::u16string& name) {
  CRegistry key;
  if (key.Open(kSettingsKey, true)) key.WriteString(u"LastPage", name);
}

}  // namespace

// Compares addresses only and gives -1 for null or a page not in the list, which the callers use
// as their check.
int PageManager::IndexOf(const Page* page) const {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i].get() == page) return static_cast<int>(i);
  }
  return -1;
}

Page* PageManager::FindPageByName(const std::u16string& name) const {
  for (const auto& page : pages_) {
    // Case is ignored, and the first of several pages with the same name wins.
    if (_wcsicmp(page->GetName().c_str(), name.c_str()) == 0) return page.get();
  }
  return nullptr;
}

Page* PageManager::FindPageOrPrevious(const std::u16string& name) const {
  if (Page* page = FindPageByName(name)) return page;
  if (pages_.empty()) return nullptr;
  const int i = IndexOf(current_);
  // Without a match it steps back from the current page and wraps: of four pages, index 2 leads to
  // 1, and index 0 or no current page leads to 3.
  return pages_[i <= 0 ? pages_.size() - 1 : static_cast<std::size_t>(i - 1)].get();
}

Page* PageManager::FindPageOrNext(const std::u16string& name) const {
  if (Page* page = FindPageByName(name)) return page;
  if (pages_.empty()) return nullptr;
  const int i = IndexOf(current_);
  // Wraps the other way: of four pages, index 1 leads to 2, and index 3 or no current page leads
  // to 0.
  return pages_[i < 0 || static_cast<std::size_t>(i) + 1 >= pages_.size() ? 0 : static_cast<std::size_t>(i + 1)].get();
}

void PageManager::GetPageNames(StringList& out) const {
  for (const auto& page : pages_) out.push_back(page->GetName());
}

void PageManager::GoToPage(Page* page, int transition, bool applyKeyLock, bool animate) {
  if (!page || IndexOf(page) < 0) return;
  if (page != current_) {
    StoreLastPage(page->GetName());
    if (current_) {
      // The leave script runs while the old page is still current and active.
      RunPageScript(*current_, u"LeavePage.script");
      current_->Deactivate();
    }
    // Going back sets this on the other page in turn, so repeated GoBackPage calls switch between
    // the same two pages.
    page->shownBefore = current_;
    TheProgram().PublishPageName(page->GetName());
    if (tabBarShown) SelectTabByPageName(page->GetName());
    page->OnGestureEnd(0, 0);
    // Noted before loading, so that a page which already has its picture isn't painted off screen
    // again.
    const bool hadPicture = page->GetSurface() != nullptr;
    if (!hadPicture) LoadOutOfTurn(page);
    // In front, the incoming page gets its picture before it shows, for the change to play from.
    const HWND window = GetMainWindow();
    if (window && GetForegroundWindow() == window) {
      activating = true;
      // A silent activation without plugins: the page gets ready, but the soft keys, task bar and
      // window still belong to the old page.
      page->Activate(true, true, applyKeyLock, true);
      activating = false;
      if (!hadPicture) PaintOffScreen(page);
      if (animate && transition != 0 && current_) PlayTransition(*current_, *page, transition);
    }
    if (!page->loaded) page->Load(false);
    // Only changed now, because the transition needs the old page in current_, while the full
    // activation below prepares slide pictures only for the current page.
    current_ = page;
    // This brings in the plugins, task bar and soft keys. Items already reloaded by the silent
    // activation are not reloaded, since that cleared itemsUnloaded.
    page->Activate(false, false, applyKeyLock, true);
    if (window) {
      InvalidateRect(window, nullptr, FALSE);
      UpdateWindow(window);
    }
    RunPageScript(*page, u"EnterPage.script");
  }
  // Also runs when the page asked for is already the current one.
  UnloadInactivePages();
}

void PageManager::GoToPageByName(const std::u16string& name, int transition, bool applyKeyLock, bool animate) {
  if (Page* page = FindPageByName(name)) GoToPage(page, transition, applyKeyLock, animate);
}

void PageManager::GoToPageOrNext(const std::u16string& name) {
  GoToPage(FindPageOrNext(name), kTransitionSlideLeft, true, true);
}

void PageManager::GoToPageOrPrevious(const std::u16string& name) {
  GoToPage(FindPageOrPrevious(name), kTransitionSlideRight, true, true);
}

void PageManager::ApplyDockCommand(DockRequest request, const std::u16string& name, int effect, int steps) {
  DockItem* dock = current_ ? current_->FindDock(name) : nullptr;
  if (!dock) return;
  // Effect and speed are set before SetVisible, so they are in place when the dock changes.
  dock->effect = effect;
  dock->speed = steps;
  bool show = request == kDockShow;
  if (request == kDockToggle) show = !dock->IsVisible();
  dock->SetVisible(show);
}

void PageManager::GetDockNames(StringList& out) const {
  if (current_) current_->CollectDockNames(out);
}

void PageManager::GetImageNames(StringList& out) const {
  if (current_) current_->CollectImageNames(out);
}

void PageManager::GoBackPage(int transition) {
  if (current_ && current_->shownBefore) GoToPage(current_->shownBefore, transition, true, true);
}

void PageManager::UnloadInactivePages() {
  for (auto& page : pages_) {
    if (page.get() != current_) page->Unload();
  }
}

void PageManager::ReleaseSurfaces() {
  for (auto& page : pages_) page->ReleaseSurface();
}
