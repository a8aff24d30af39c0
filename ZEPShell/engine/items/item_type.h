// ItemType: the ids that ".item" files store first, and their display names. The "Add Widget"
// menu uses the command id kAddWidgetCommandBase + id.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum ItemType : std::int32_t {
  kTaskCount = 0,
  kRegText = 1,
  kShortcut = 2,
  kTextObj = 3,
  kDock = 4,
  kMeter = 5,
  kClock = 6,
  kNotify = 7,
  kContact = 8,
  kButton = 9,
  kCalendar = 10,
  kStatus = 11,
  kWeatherIcon = 12,
  kGrid = 13,
  kCalendarText = 14,
  kImageObj = 15,
  kSlider = 16,
};

inline constexpr int kItemTypeCount = 17;
inline constexpr int kAddWidgetCommandBase = 100;

inline constexpr std::array<std::u16string_view, kItemTypeCount> ItemTypeNames = {
    u"Task Count", u"Registry Text", u"Shortcut", u"Custom Text",   u"Dock",        u"Meter",
    u"Clock",      u"Notifier",      u"Speed Dial", u"Button",      u"Calendar",    u"Status Icon",
    u"Weather Icon", u"Grid",        u"Agenda",   u"Image",         u"Slider",
};
