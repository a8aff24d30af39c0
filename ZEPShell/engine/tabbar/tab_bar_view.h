// The tab bar's state between layouts and gestures, shared by its drawing, layout and pen code.
#pragma once

#include <ce/display_kit.h>
#include <windows.h>

#include "engine/pages/tab_bar_record.h"
#include "engine/tabbar/tab_geometry.h"

struct TabBarView {
  TabStripLayout layout;
  int displayWidth = 0;
  int barY = 0;  // screen rows
  int tabY = 0;
  int badgeOffset = 0;
  int scrollOffset = 0;
  int highlightX = 0;
  int penDownX = 0;
  bool dragStarted = false;
  int selected = 0;  // the tab under the highlight
  int current = 0;   // the tab of the page shown
  PixelSurfacePtr plainBackdrop;   // the screen with the page and without the bar
  PixelSurfacePtr dimmedBackdrop;  // the same, darkened, while a drag previews
  PixelSurfacePtr strip;           // the paint buffer's rows under the bar, reused between paints
};

TabBarView& View();

// The tab at `index`, or null.
TabEntry* TabAtIndex(int index);
int StripHeight();
// The main window's rectangle on the screen; the screen without a main window.
RECT MainWindowRect();
bool MainWindowInFront();
bool BarAtBottom();
bool PreviewShown();
// One frame on the display: the plain backdrop, then the bar.
void DrawBackdropFrame();
void MoveHighlightToTab(int index);
void SetTabHighlight(int centreX, bool redraw);
// A new plain backdrop from the screen with the current page's picture over the main window.
void CaptureTabBarBackdrop();
