/*
 * Holds the one list of live agendas and answers name lookups from it; CalendarText's constructor
 * adds each agenda and its destructor takes it out.
 */
#include "info/agenda/agenda_list.h"

#include <string>

#include "info/agenda/calendar_text.h"

std::vector<CalendarText*>& AgendaList() {
  static std::vector<CalendarText*> agendas;
  return agendas;
}

// Case is ignored, and among equal names the agenda created first is returned; null when none
// matches.
CalendarText* CalendarText::FindByName(std::u16string_view name) {
  const std::u16string wanted(name);
  for (CalendarText* agenda : AgendaList())
    if (_wcsicmp(agenda->name.c_str(), wanted.c_str()) == 0) return agenda;
  return nullptr;
}

void CalendarText::ListNames(std::vector<std::u16string>& list) {
  for (const CalendarText* agenda : AgendaList())
    if (!agenda->name.empty()) list.push_back(agenda->name);
}
