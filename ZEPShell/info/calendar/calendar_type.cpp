/*
 * Enters the calendar in the item type table as an id, a name, a group and two factory functions,
 * through which the table can make calendars and their dialogs.
 */
#include "info/calendar/calendar_type.h"

#include "engine/items/item_factory.h"
#include "info/calendar/calendar.h"
#include "info/calendar/calendar_dlg.h"

std::unique_ptr<Item> CreateCalendar() { return std::make_unique<Calendar>(); }

std::unique_ptr<ItemDlg> CreateCalendarDlg() { return std::make_unique<CalendarDlg>(); }

void RegisterCalendarType(ItemFactory& table) {
  table.Register({.id = kCalendar,
                  .name = u"Calendar",
                  .group = WidgetGroup::kPim,
                  .createItem = CreateCalendar,
                  .createDialog = CreateCalendarDlg});
}
