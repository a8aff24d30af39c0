// The agenda list: every CalendarText that exists, in creation order; the commands find agendas in
// it by name.
#pragma once

#include <vector>

class CalendarText;

// Only on the UI thread, where items are made, deleted and run their commands.
std::vector<CalendarText*>& AgendaList();
