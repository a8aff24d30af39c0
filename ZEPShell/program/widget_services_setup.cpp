/*
 * Small adapters give the calendar, PIM and call log services the plain function signatures that
 * the services table holds, while the three weather functions fit it as they are.
 * InstallWidgetServices passes them on together in a single table.
 */
#include "program/widget_services_setup.h"

#include "engine/scripts/commands/widget_services.h"
#include "info/agenda/calendar_text.h"
#include "info/calendar/calendar.h"
#include "info/calllog/call_log.h"
#include "info/pim/pim_program_links.h"
#include "info/weather/weather_city_index.h"
#include "info/weather/weather_store.h"

namespace {

// The by-name lookup finds a Calendar, and the pointer is returned as the MonthCalendar that the
// table deals in.
MonthCalendar* FindCalendar(std::u16string_view name) { return Calendar::FindByName(name); }

DayAgenda* FindAgenda(std::u16string_view name) { return CalendarText::FindByName(name); }

// The scripts give no date: the program picks its own start.
void NewAppointment(int pimType) {
  // A PIM type without links is passed over silently, so a script naming one has no effect here.
  if (const PimProgramLinks* links = FindPimProgramLinks(pimType)) links->newAppointment(nullptr);
}

void NewTask(int pimType) {
  if (const PimProgramLinks* links = FindPimProgramLinks(pimType)) links->newTask(nullptr);
}

void ShowMissedCalls() { TheCallLog().ShowCallLog(false); }

}  // namespace

void InstallWidgetServices() {
  SetWidgetServices(WidgetServices{
      .findCalendar = FindCalendar,
      .findAgenda = FindAgenda,
      .newAppointment = NewAppointment,
      .newTask = NewTask,
      .showMissedCalls = ShowMissedCalls,
      .weatherCityCount = GetWeatherCityCount,
      .nextWeatherCity = NextWeatherCity,
      .prevWeatherCity = PrevWeatherCity,
  });
}
