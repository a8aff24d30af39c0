/*
 * Keeps the one tab bar and moves its settings to and from a serializer, in one call order for
 * both directions. Reading drops the loaded pictures and event subscriptions first, but tabs
 * already present stay and new ones follow them; FreeTabBar is the call that empties the list.
 */
#include "engine/pages/tab_bar_record.h"

#include <algorithm>

#include "engine/events/system_event_hub.h"
#include "engine/serial/serializer.h"
#include "engine/tabbar/tab_bar.h"

namespace {

// The selected icon comes before the preview here, unlike in TabEntry, and the file depends on
// this order.
void SerializeEntry(ISerializer* s, TabEntry& tab) {
  s->SerializeString(tab.pageName);
  s->SerializeString(tab.unselectedIconPath);
  s->SerializeString(tab.selectedIconPath);
  s->SerializeString(tab.previewImagePath);
  s->SerializeInt(tab.notifierKind);
}

void SetFont(Font& font, LPCWSTR face, int size, COLORREF color) {
  font.Create(face, size, 0, 0);
  font.textColor = color;
}

}  // namespace

TabBar& GetTabBar() {
  static TabBar bar;
  // Runs once, on the first call. The fonts are set through the reference, because calling
  // GetTabBar from here would re-enter this initialisation.
  static const bool fontsSet = (SetDefaultTabFonts(bar), true);
  (void)fontsSet;
  return bar;
}

void SetDefaultTabFonts(TabBar& bar) {
  SetFont(bar.notifierFont, u"Tahoma", 6, 0x000000);
  SetFont(bar.previewFont, u"Tahoma", 12, 0xFFFFFF);
}

void SerializeTabBar(ISerializer* s) {
  TabBar& bar = GetTabBar();
  const bool reading = s->Reading();
  if (reading) {
    ClearTabBar();
    SetDefaultTabFonts(bar);
  }
  s->SerializeString(bar.backgroundPath);
  s->SerializeString(bar.highlightPath);
  s->SerializeString(bar.badgePath);
  s->SerializeFont(bar.notifierFont);
  s->SerializeFont(bar.previewFont);
  std::int32_t count = static_cast<std::int32_t>(bar.tabs.size());
  s->SerializeInt(count);
  if (!reading) {
    for (auto& tab : bar.tabs) SerializeEntry(s, *tab);
    return;
  }
  // A hostile count ends with the first entry that is not all there.
  for (std::int32_t i = 0; i < count && !s->Failed(); ++i) {
    auto tab = std::make_unique<TabEntry>();
    SerializeEntry(s, *tab);
    if (s->Failed()) break;
    bar.tabs.push_back(std::move(tab));
  }
}

void ClearTabBar() {
  TabBar& bar = GetTabBar();
  bar.background.Free();
  bar.highlight.Free();
  bar.badge.Free();
  for (auto& tab : bar.tabs) {
    if (tab->subscription) UnsubscribeSystemEvent(tab->subscription);
    // Zeroed so that a second clear does not unsubscribe the same handle again.
    tab->subscription = 0;
  }
  FreeTabBarBackdrops();
}

void FreeTabBar() {
  // Must come first: the subscriptions are reached through the tabs.
  ClearTabBar();
  GetTabBar().tabs.clear();
}

int GetTabBarHeight() { return GetTabBar().background.Height(); }

int GetTabBarFullHeight() {
  const TabBar& bar = GetTabBar();
  return std::max(bar.background.Height(), bar.highlight.Height());
}
