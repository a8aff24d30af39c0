// The widgets' data and programs that the calendar, agenda, PIM, phone and weather commands act
// through. They live above the engine, so the program hands them in at start; until then each
// command does nothing.
#pragma once

#include <string_view>

class DayAgenda;
class MonthCalendar;

struct WidgetServices {
  // The first month calendar whose name equals the name ignoring case, or null.
  MonthCalendar* (*findCalendar)(std::u16string_view name) = nullptr;
  // The first agenda whose name equals the name ignoring case, or null.
  DayAgenda* (*findAgenda)(std::u16string_view name) = nullptr;
  // A new appointment or task in the PIM program of that "PIM Type" value; nothing for a value
  // that names no program.
  void (*newAppointment)(int pimType) = nullptr;
  void (*newTask)(int pimType) = nullptr;
  // The phone's call log turned to the missed calls.
  void (*showMissedCalls)() = nullptr;
  // The weather cities configured, and the moves of the one the weather widgets show.
  int (*weatherCityCount)() = nullptr;
  void (*nextWeatherCity)() = nullptr;
  void (*prevWeatherCity)() = nullptr;
};

void SetWidgetServices(const WidgetServices& services);
const WidgetServices& GetWidgetServices();
