// The tab bar's layout, badge listeners and selection.
#include <algorithm>
#include <memory>
#include <utility>

#include "engine/effects/screen_effects.h"
#include "engine/events/system_event_hub.h"
#include "engine/events/ui_thread_work.h"
#include "engine/pages/page_manager.h"
#include "engine/shell/shell_context.h"
#include "engine/tabbar/tab_bar.h"
#include "engine/tabbar/tab_bar_view.h"
#include "engine/tabbar/tab_notifier.h"
#include "foundation/system/display.h"

namespace {

std::u16string CurrentPageName() {
  const PageManager* manager = PageManager::Instance();
  const Page* page = manager ? manager->GetCurrentPage() : nullptr;
  return page ? page->GetName() : std::u16string();
}

int IndexOfPage(const std::u16string& name) {
  const TabBar& bar = GetTabBar();
  for (std::size_t i = 0; i < bar.tabs.size(); ++i) {
    if (_wcsicmp(bar.tabs[i]->pageName.c_str(), name.c_str()) == 0) return static_cast<int>(i);
  }
  return -1;
}

// Runs on the UI thread: a count changed, so the tab's part of the strip is drawn again.
void OnTabNotifierEvent(void* data) {
  auto* tab = static_cast<TabEntry*>(data);
  const std::int32_t count = ReadTabNotifierCount(tab->notifierKind);
  if (count == tab->count) return;
  tab->count = count;
  const HWND window = GetMainWindow();
  if (!window) return;
  const TabBarView& view = View();
  const int top = std::min(view.barY, view.tabY);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT area{tab->slotStart - view.scrollOffset - origin.x, top - origin.y, tab->slotEnd - view.scrollOffset - origin.x,
            top + StripHeight() - origin.y};
  InvalidateRect(window, &area, FALSE);
}

void ConnectToEffects() {
  SetTabBarAccess(TabBarAccess{
      [] {
        const PageManager* manager = PageManager::Instance();
        return manager && manager->tabBarShown;
      },
      [] {
        const PageManager* manager = PageManager::Instance();
        const Page* page = manager ? manager->GetCurrentPage() : nullptr;
        return page && !page->record.hideTabBar;
      },
      [](PixelSurface* picture) { DrawTabBarToSurface(picture); },
  });
}

}  // namespace

TabBarView& View() {
  static TabBarView view;
  return view;
}

TabEntry* TabAtIndex(int index) {
  const TabBar& bar = GetTabBar();
  return index >= 0 && index < static_cast<int>(bar.tabs.size()) ? bar.tabs[static_cast<std::size_t>(index)].get()
                                                                  : nullptr;
}

int StripHeight() { return GetTabBarFullHeight(); }

RECT MainWindowRect() {
  RECT rect{0, 0, GetScreenWidth(), GetScreenHeight()};
  if (const HWND window = GetMainWindow()) GetWindowRect(window, &rect);
  return rect;
}

bool MainWindowInFront() {
  const HWND window = GetMainWindow();
  return window && GetForegroundWindow() == window;
}

bool BarAtBottom() {
  const PageManager* manager = PageManager::Instance();
  return !manager || manager->tabBarAtBottom != 0;
}

bool PreviewShown() {
  const PageManager* manager = PageManager::Instance();
  return manager && manager->tabBarPreview;
}

void LayoutTabBar() {
  TabBarView& view = View();
  TabBar& bar = GetTabBar();
  const DisplaySurface* display = EnsureDisplay();
  view.displayWidth = display ? display->Width() : GetScreenWidth();
  const int found = IndexOfPage(CurrentPageName());
  if (found >= 0) view.selected = found;

  bar.background.Load(bar.backgroundPath.c_str(), u"");
  bar.highlight.Load(bar.highlightPath.c_str(), u"");
  bar.badge.Load(bar.badgePath.c_str(), u"");
  for (auto& tab : bar.tabs) {
    tab->unselectedIcon.Load(tab->unselectedIconPath.c_str(), u"");
    tab->previewImage.Load(tab->previewImagePath.c_str(), u"");
    tab->selectedIcon.Load(tab->selectedIconPath.c_str(), u"");
    if (tab->subscription) UnsubscribeSystemEvent(tab->subscription);
    tab->subscription = 0;
    tab->count = ReadTabNotifierCount(tab->notifierKind);
    const int event = TabNotifierEvent(tab->notifierKind);
    if (event >= 0) {
      tab->subscription = SubscribeSystemEvent(
          event, std::make_unique<UiThreadFunctor>(std::make_unique<DataFunctor_NoClass>(tab.get(), OnTabNotifierEvent)));
    }
  }
  view.layout = LayoutSlots(bar.tabs, bar.highlight.Width(), view.displayWidth);
  view.badgeOffset = BadgeOffset(bar.background.Height(), bar.badge.Height());

  const RECT window = MainWindowRect();
  view.barY = BarAtBottom() ? window.bottom - bar.background.Height() : window.top;
  view.tabY = BarAtBottom() ? window.bottom - bar.highlight.Height() : window.top;
  view.highlightX = -1;
  view.scrollOffset = 0;
  if (found >= 0) {
    view.current = found;
    MoveHighlightToTab(found);
  } else {
    SetTabHighlight(bar.highlight.Width() / 2, false);
  }
  ConnectToEffects();
}

void MoveHighlightToTab(int index) {
  const TabEntry* tab = TabAtIndex(index);
  if (!tab) return;
  const TabBarView& view = View();
  const int width = GetTabBar().highlight.Width();
  const int x = HighlightForSlot(tab->slotStart, view.layout, width, view.displayWidth);
  SetTabHighlight(x + width / 2, MainWindowInFront());
}

void SetTabHighlight(int centreX, bool redraw) {
  TabBarView& view = View();
  const int x = centreX - GetTabBar().highlight.Width() / 2;
  if (x == view.highlightX) return;
  view.highlightX = x;
  view.scrollOffset = static_cast<int>(x * view.layout.scrollRatio);
  if (redraw) DrawBackdropFrame();
}

void SelectTabByPageName(const std::u16string& name) {
  TabBarView& view = View();
  const bool ownBackdrop = !view.plainBackdrop;
  const int index = IndexOfPage(name);
  if (index >= 0 && index != view.current) {
    if (ownBackdrop) CaptureTabBarBackdrop();
    MoveHighlightToTab(index);
    view.current = index;
    view.selected = index;
    if (MainWindowInFront()) DrawBackdropFrame();
  }
  if (ownBackdrop) view.plainBackdrop.reset();
}

void ReplaceTabBarTabs(std::vector<std::unique_ptr<TabEntry>> tabs) {
  TabBar& bar = GetTabBar();
  for (auto& tab : bar.tabs) {
    if (tab->subscription) UnsubscribeSystemEvent(tab->subscription);
    tab->subscription = 0;
  }
  bar.tabs = std::move(tabs);
  TabBarView& view = View();
  view.layout = LayoutSlots(bar.tabs, bar.highlight.Width(), view.displayWidth);
  const int last = std::max(0, static_cast<int>(bar.tabs.size()) - 1);
  view.selected = std::clamp(view.selected, 0, last);
  view.current = std::clamp(view.current, 0, last);
  FreeTabBarBackdrops();
}

void FreeTabBarBackdrops() {
  TabBarView& view = View();
  view.plainBackdrop.reset();
  view.dimmedBackdrop.reset();
}

TabBarState GetTabBarState() {
  const TabBarView& view = View();
  return TabBarState{view.selected, view.current, view.highlightX, view.scrollOffset, view.dragStarted};
}
