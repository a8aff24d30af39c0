// The calendar list: every Calendar that exists, in creation order. Calendars join it when they
// are made and leave it when they go; the commands find calendars in it by name.
#pragma once

#include <vector>

class Calendar;

// Only on the UI thread, where items are made, deleted and run their commands.
std::vector<Calendar*>& CalendarList();
