#include "engine/items/month_calendar.h"
#include "engine/scripts/commands/script_handlers.h"
#include "engine/scripts/commands/widget_services.h"
#include "engine/settings/program_settings.h"

namespace {

MonthCalendar* NamedCalendar(const std::u16string& name) {
  const WidgetServices& services = GetWidgetServices();
  return services.findCalendar ? services.findCalendar(name) : nullptr;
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
