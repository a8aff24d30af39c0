// The item type ids that ".item" files store first. What each type is and does is its row in the
// item factory (engine/items/item_factory.h).
#pragma once

#include <cstdint>

using ItemType = std::int32_t;

inline constexpr ItemType kTaskCount = 0;
inline constexpr ItemType kRegText = 1;
inline constexpr ItemType kShortcut = 2;
inline constexpr ItemType kTextObj = 3;
inline constexpr ItemType kDock = 4;
inline constexpr ItemType kMeter = 5;
inline constexpr ItemType kClock = 6;
inline constexpr ItemType kNotify = 7;
inline constexpr ItemType kContact = 8;
inline constexpr ItemType kButton = 9;
inline constexpr ItemType kCalendar = 10;
inline constexpr ItemType kStatus = 11;
inline constexpr ItemType kWeatherIcon = 12;
inline constexpr ItemType kGrid = 13;
inline constexpr ItemType kCalendarText = 14;
inline constexpr ItemType kImageObj = 15;
inline constexpr ItemType kSlider = 16;

// The "Add Widget" menu's command for a type is this + its id.
inline constexpr int kAddWidgetCommandBase = 100;
