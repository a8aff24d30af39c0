// PageRecord: a page's settings as "page.dat" keeps them, fields in file order with their
// defaults.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/serializer.h"

inline constexpr std::int32_t kDefaultSlideshowMinutes = 10;

struct PageRecord {
  std::u16string wallpaperPath;
  std::int32_t wallpaperKind = 0;
  StringList pluginNames;
  bool showTaskbar = true;
  bool lockItems = false;
  std::int32_t wallpaperColor1 = 0;
  std::int32_t wallpaperColor2 = 0;
  std::int32_t dpadMode = 0;  // 0 navigate items, 1 navigate pages, 2 nothing
  bool softKeysShown = false;
  std::u16string leftSoftKey;
  std::u16string rightSoftKey;
  // The decimal file numbers of the pinned items this page does not show.
  StringList hiddenPinnedIds;
  bool lockHardwareKeys = false;
  bool hideMenu = false;  // the menu outside author mode
  bool slideBetweenPages = false;
  bool hideTabBar = false;
  std::u16string previousPageName;  // empty: the page before this one
  std::u16string nextPageName;      // empty: the page after this one
  std::int32_t slideshowMinutes = 0;

  // Visits the fields in file order. A reader appends the plugin names and hidden ids it reads
  // and turns an interval below 1 into 10; the stroke-tracking byte always goes out as 1 and is
  // ignored when read.
  void Serialize(ISerializer* s);
};
