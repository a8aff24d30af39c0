#include "info/info_item_types.h"

#include "info/calendar/calendar_type.h"
#include "info/clock/clock_creators.h"

void RegisterInfoItemTypes(ItemFactory& table) {
  RegisterClockType(table);
  RegisterCalendarType(table);
}
