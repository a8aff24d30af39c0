/*
 * Moves an agenda's editable settings into a plain struct and back, and holds two small helpers
 * that the pages share for number and image rows. Of and ApplyTo mirror each other, so a setting
 * added to the struct has to be added to both.
 */
#include "info/agenda/agenda_settings.h"

#include "foundation/text/string_helpers.h"

// Starts from the struct's defaults: a setting left out here would show its default in the pages,
// and ApplyTo would then write that default over the agenda's real value.
AgendaSettings AgendaSettings::Of(const CalendarText& agenda) {
  AgendaSettings s;
  s.titleAlignment = agenda.titleAlignment;
  s.dayTitleFont = agenda.dayTitleFont;
  s.timeFont = agenda.timeFont;
  s.subjectFont = agenda.subjectFont;
  s.locationFont = agenda.locationFont;
  s.taskFont = agenda.taskFont;
  s.overdueFont = agenda.overdueFont;
  s.titleStyle = agenda.titleStyle;
  s.appointmentStyle = agenda.appointmentStyle;
  s.dayCount = agenda.dayCount;
  // Carried along only so that the round trip through the dialog does not reset it to 0.
  s.reserved1 = agenda.reserved1;
  s.separatorColour = agenda.separatorColour;
  s.autoSize = agenda.autoSize;
  s.fixedWidth = agenda.fixedWidth;
  s.fixedHeight = agenda.fixedHeight;
  s.spaceBetween = agenda.spaceBetween;
  s.scrollBarRight = agenda.scrollBarRight;
  s.showTasks = agenda.showTasks;
  s.showAppointments = agenda.showAppointments;
  s.reserved2 = agenda.reserved2;
  s.showScrollBar = agenda.showScrollBar;
  s.imagePaths = agenda.imagePaths;
  s.confirmCompletion = agenda.confirmCompletion;
  s.boxDoesNotComplete = agenda.boxDoesNotComplete;
  s.tileMiddle = agenda.tileMiddle;
  return s;
}

// Assigns members and nothing more: the loaded images and the current rectangle stay as they are
// until LoadImages and ApplySize run.
void AgendaSettings::ApplyTo(CalendarText& agenda) const {
  agenda.titleAlignment = titleAlignment;
  agenda.dayTitleFont = dayTitleFont;
  agenda.timeFont = timeFont;
  agenda.subjectFont = subjectFont;
  agenda.locationFont = locationFont;
  agenda.taskFont = taskFont;
  agenda.overdueFont = overdueFont;
  agenda.titleStyle = titleStyle;
  agenda.appointmentStyle = appointmentStyle;
  agenda.dayCount = dayCount;
  agenda.reserved1 = reserved1;
  agenda.separatorColour = separatorColour;
  agenda.autoSize = autoSize;
  agenda.fixedWidth = fixedWidth;
  agenda.fixedHeight = fixedHeight;
  agenda.spaceBetween = spaceBetween;
  agenda.scrollBarRight = scrollBarRight;
  agenda.showTasks = showTasks;
  agenda.showAppointments = showAppointments;
  agenda.reserved2 = reserved2;
  agenda.showScrollBar = showScrollBar;
  agenda.imagePaths = imagePaths;
  agenda.confirmCompletion = confirmCompletion;
  agenda.boxDoesNotComplete = boxDoesNotComplete;
  agenda.tileMiddle = tileMiddle;
}

PathRowSpec AgendaImageSpec() {
  // The filter alternates label and pattern, separated by bars.
  return PathRowSpec{.showThumbnails = true,
                     .filter = u"Images|*.bmp;*.jpg;*.png;*.gif;*.tga;*.ico|All Files|*.*",
                     .browseName = u"Graphics"};
}

std::u16string DecimalText(std::int32_t value) {
  std::u16string text;
  FormatText(text, u"%d", value);
  return text;
}
