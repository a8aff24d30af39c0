/*
 * Passes one item factory to ten register functions in turn; a further widget type needs both its
 * include and its call here, or this function leaves it out of the table.
 */
#include "info/info_item_types.h"

#include "info/agenda/agenda_type.h"
#include "info/calendar/calendar_type.h"
#include "info/clock/clock_creators.h"
#include "info/text/text_obj_creators.h"
#include "info/meter/meter_type.h"
#include "info/notify/notify_type.h"
#include "info/status/status_type.h"
#include "info/weathericon/weather_icon_type.h"

void RegisterInfoItemTypes(ItemFactory& table) {
  RegisterClockType(table);
  RegisterCalendarType(table);
  RegisterTextObjType(table);
  RegisterMeterType(table);
  RegisterAgendaType(table);
  RegisterRegTextType(table);
  RegisterTaskCountType(table);
  RegisterNotifyType(table);
  RegisterStatusType(table);
  RegisterWeatherIconType(table);
}
