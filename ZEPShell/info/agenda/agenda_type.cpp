/*
 * Puts the agenda into the item factory's table: one entry ties the type id to its name, its group
 * and the two functions that make the item and its dialog, which are handed back as their base
 * classes.
 */
#include "info/agenda/agenda_type.h"

#include "engine/items/item_factory.h"
#include "info/agenda/calendar_text.h"
#include "info/agenda/calendar_text_dlg.h"

std::unique_ptr<Item> CreateCalendarText() { return std::make_unique<CalendarText>(); }

std::unique_ptr<ItemDlg> CreateCalendarTextDlg() { return std::make_unique<CalendarTextDlg>(); }

void RegisterAgendaType(ItemFactory& table) {
  table.Register({.id = kCalendarText,
                  .name = u"Agenda",
                  .group = WidgetGroup::kPim,
                  // The scroll bar takes the stylus at the press.
                  .capture = StrokeCapture::kAtPress,
                  .createItem = CreateCalendarText,
                  .createDialog = CreateCalendarTextDlg});
}
