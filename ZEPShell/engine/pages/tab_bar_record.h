// The page tab bar's tabs and settings as the theme's "defaults.dat" keeps them, and the module
// state they live in until the bar is laid out and drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/serial/serializer.h"
#include "foundation/fonts/font.h"
#include "foundation/images/alpha_image.h"

// One tab: the page it opens, its three pictures and its notifier badge.
struct TabEntry {
  AlphaImage unselectedIcon;
  AlphaImage previewImage;
  AlphaImage selectedIcon;  // empty: the unselected icon is used
  std::u16string pageName;
  std::int32_t count = 0;  // 0 shows no badge
  std::int32_t slotStart = 0;
  std::int32_t slotEnd = 0;
  std::u16string unselectedIconPath;
  std::u16string previewImagePath;
  std::u16string selectedIconPath;
  std::int32_t subscription = 0;  // system-event handle, 0 = none
  std::int32_t notifierKind = 0;
};

struct TabBar {
  std::vector<std::unique_ptr<TabEntry>> tabs;  // in strip order
  AlphaImage background;
  AlphaImage highlight;
  AlphaImage badge;
  std::u16string backgroundPath;
  std::u16string highlightPath;
  std::u16string badgePath;
  Font notifierFont;
  Font previewFont;
};

TabBar& GetTabBar();

// The fonts a tab bar has before a theme sets them: "Tahoma" 6 black and "Tahoma" 12 white.
void SetDefaultTabFonts(TabBar& bar);

// Visits the record: three bar picture paths, the two fonts, the tab count and per tab its page
// name, unselected, selected and preview picture paths and notifier kind. A reader clears the
// bar's pictures first, resets the fonts and appends a new tab per entry read.
void SerializeTabBar(ISerializer* s);

// Frees the bar's pictures and forgets the tabs' subscriptions; the tabs stay.
void ClearTabBar();
// ClearTabBar, then the tabs go.
void FreeTabBar();

// The bar background's height; 0 while it is not loaded.
int GetTabBarHeight();
// The taller of the background and the highlight: what the bar covers at the bottom.
int GetTabBarFullHeight();
