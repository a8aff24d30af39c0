/*
 * Keeps one list of calendars for the whole program and answers name lookups by walking it from
 * the front.
 */
#include "info/calendar/calendar_list.h"

#include <string>

#include "info/calendar/calendar.h"

std::vector<Calendar*>& CalendarList() {
  static std::vector<Calendar*> calendars;
  return calendars;
}

Calendar* Calendar::FindByName(std::u16string_view name) {
  const std::u16string wanted(name);
  // Case is ignored, and of calendars with equal names the first in the list wins.
  for (Calendar* calendar : CalendarList())
    if (_wcsicmp(calendar->name.c_str(), wanted.c_str()) == 0) return calendar;
  return nullptr;
}

void Calendar::ListNames(std::vector<std::u16string>& list) {
  list.clear();
  for (const Calendar* calendar : CalendarList())
    if (!calendar->name.empty()) list.push_back(calendar->name);
}
