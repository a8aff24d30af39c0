// What the screen effects share: the program's one full-screen display object, a capture of what
// the screen shows, and whether the page tab bar is drawn onto the pictures they animate.
#pragma once

#include <functional>

#include <ce/display_kit.h>

#include "foundation/surfaces/display_surface.h"

// The display object, made on first use for the main window (none while there is no main window)
// in the display's current orientation; null when the kit cannot make one, and then tried again
// on the next call.
DisplaySurface* EnsureDisplay();
// Destroys the display object; the next EnsureDisplay makes a new one (after a rotation, at the
// end of the message loop).
void ReleaseDisplay();

// What the screen shows now, in a new surface of the display's size; null without a display.
PixelSurfacePtr CaptureScreen();

// The tab bar as the effects see it. The page manager and the tab bar hand these in; until they
// do, no tab bar is shown.
struct TabBarAccess {
  std::function<bool()> displayTabBar;         // the "Display tab bar" setting
  std::function<bool()> currentPageShowsTabs;  // the current page's "Show tabs on this page"
  std::function<void(PixelSurface*)> drawOnto;  // draws the tab bar onto a page picture
};

void SetTabBarAccess(TabBarAccess access);

// The "Display tab bar" setting; with `forCurrentPage` also false when the current page hides
// the tab bar.
bool IsTabBarShown(bool forCurrentPage);
// Draws the tab bar onto `picture` when the current page shows it.
void DrawTabBarOntoPicture(PixelSurface* picture);
