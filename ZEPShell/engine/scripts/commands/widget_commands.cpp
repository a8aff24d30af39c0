#include "engine/items/day_agenda.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_host.h"
#include "engine/items/item_type.h"
#include "engine/items/month_calendar.h"
#include "engine/scripts/commands/script_handlers.h"
#include "engine/scripts/commands/widget_services.h"
#include "engine/scripts/execution/script_run_context.h"
#include "engine/settings/program_settings.h"

namespace {

MonthCalendar* NamedCalendar(const std::u16string& name) {
  const WidgetServices& services = GetWidgetServices();
  return services.findCalendar ? services.findCalendar(name) : nullptr;
}

DayAgenda* NamedAgenda(const std::u16string& name) {
  const WidgetServices& services = GetWidgetServices();
  return services.findAgenda ? services.findAgenda(name) : nullptr;
}

// The item whose tap script runs, when it is of that type; none for page, soft-key, gesture and
// event scripts. The type id is tested first, so that no item of another kind is taken for one.
Item* SourceItemOfType(ItemType type) {
  Item* source = GetScriptRunContext().sourceItem;
  return source && ItemTypes().IsOfType(*source, type) ? source : nullptr;
}

// A move of the shown city, only while there is a city to move to.
void MoveWeatherCity(void (*move)()) {
  const WidgetServices& services = GetWidgetServices();
  if (!move || !services.weatherCityCount || services.weatherCityCount() <= 0) return;
  move();
}

}  // namespace

void CalNextCommand(int, int, std::u16string& argument, std::int32_t) {
  if (MonthCalendar* calendar = NamedCalendar(argument)) calendar->ShowNextMonth();
}

void CalPrevCommand(int, int, std::u16string& argument, std::int32_t) {
  if (MonthCalendar* calendar = NamedCalendar(argument)) calendar->ShowPrevMonth();
}

void CalThisMonthCommand(int, int, std::u16string& argument, std::int32_t) {
  if (MonthCalendar* calendar = NamedCalendar(argument)) calendar->ShowThisMonth();
}

void NewApptCommand(int, int, std::u16string&, std::int32_t) {
  if (const auto create = GetWidgetServices().newAppointment) create(Settings().pimType);
}

void NewTaskCommand(int, int, std::u16string&, std::int32_t) {
  if (const auto create = GetWidgetServices().newTask) create(Settings().pimType);
}

void MissedCallsCommand(int, int, std::u16string&, std::int32_t) {
  if (const auto show = GetWidgetServices().showMissedCalls) show();
}

void WeatherNextCommand(int, int, std::u16string&, std::int32_t) {
  MoveWeatherCity(GetWidgetServices().nextWeatherCity);
}

void WeatherPrevCommand(int, int, std::u16string&, std::int32_t) {
  MoveWeatherCity(GetWidgetServices().prevWeatherCity);
}

// The tapped calendar's date under the tap, shown in the agenda named by the argument.
void CalOpenCommand(int x, int y, std::u16string& argument, std::int32_t) {
  MonthCalendar* calendar = AsMonthCalendar(SourceItemOfType(kCalendar));
  SYSTEMTIME date{};
  if (!calendar || !calendar->DateAtPoint(x, y, &date)) return;
  if (DayAgenda* agenda = NamedAgenda(argument)) agenda->SetDate(date);
}

void AgendaOpenCommand(int x, int y, std::u16string&, std::int32_t) {
  if (DayAgenda* agenda = AsDayAgenda(SourceItemOfType(kCalendarText))) agenda->OpenEntryAt(x, y);
}

void AgendaRestoreCommand(int, int, std::u16string& argument, std::int32_t) {
  if (DayAgenda* agenda = NamedAgenda(argument)) agenda->RestoreDate();
}

// Today's local date, at midnight as the calendar's dates are.
void AgendaTodayCommand(int, int, std::u16string& argument, std::int32_t) {
  DayAgenda* agenda = NamedAgenda(argument);
  if (!agenda) return;
  SYSTEMTIME today = agenda->Host().Now();
  today.wHour = today.wMinute = today.wSecond = today.wMilliseconds = 0;
  agenda->SetDate(today);
}
