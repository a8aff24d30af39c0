// The page tab bar: a strip at the top or bottom of the main window with one tab per page, badges
// with live counts, and a highlight the pen drags along the strip to preview and open a page. The
// tabs and pictures come from the theme (engine/pages/tab_bar_record.h); this module lays them
// out, draws them and runs the pen gesture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <ce/display_kit.h>
#include <windows.h>

class Surface;
struct TabEntry;

// Loads the pictures, lays out the slots, reads the badge counts, listens for their changes and
// puts the highlight on the current page's tab.
void LayoutTabBar();
// Draws the bar over the page already in the main window's paint buffer.
void PaintTabBar(Surface* target);
// Draws the bar onto a screen-sized page copy.
void DrawTabBarToSurface(PixelSurface* target);
// Draws the bar onto the display frame that is locked now.
void DrawTabBarTo();
// The drawing core: background, tabs, badges, highlight and the selected tab's icon.
void DrawTabBar(RasterContext* context, HDC dc, int barY, int tabY);

// The pen: true when the point is on the bar, which then owns the stroke.
bool TabBarPenDown(int x, int y);
void TabBarPenMove(int x);
void TabBarPenUp(int x);

// Moves the selection to the named page's tab (before a page change plays).
void SelectTabByPageName(const std::u16string& name);

// Puts `tabs` in place of the bar's tabs while the bar may be on screen: each old tab's badge
// listener ends before the tab goes, the slots are laid out again and the selected and current
// tabs stay on the new strip. The new tabs show their pictures and badges from the next layout.
void ReplaceTabBarTabs(std::vector<std::unique_ptr<TabEntry>> tabs);

// Frees the screen copies a gesture or a selection change made.
void FreeTabBarBackdrops();

// What the bar shows now, for the program's parts and for tests.
struct TabBarState {
  int selected;
  int current;
  int highlightX;
  int scrollOffset;
  bool dragStarted;
};
TabBarState GetTabBarState();
