/*
 * Checks the lines of text made from appointments, tasks and contacts, and those an editor starts
 * with. Whole lists are compared in most checks, so a missing, extra or misplaced line fails as
 * much as a wrong word.
 */
#include "outlook/item_lines.h"

#include <gtest/gtest.h>

#include "testing/ole_date.h"
#include "windows.h"

namespace {

using ce::pim::ItemKind;
using ce::pim::PimItem;
using ce::testing::OleDate;
using standins::ShownItem;
using Lines = std::vector<std::u16string>;

// The defaults give a timed appointment without location or series, so a case names only what it
// adds.
ShownItem Appointment(std::u16string subject, double start, double end, bool all_day = false,
                      std::u16string location = u"", bool recurring = false) {
  ShownItem shown;
  shown.item.subject = std::move(subject);
  shown.item.start = start;
  shown.item.end = end;
  shown.item.all_day = all_day;
  shown.item.location = std::move(location);
  shown.recurring = recurring;
  return shown;
}

// The end repeats its date only when it falls on another day, as in the night shift. An empty
// location and a single appointment add no line.
TEST(ItemLinesTest, AnAppointmentShowsItsSubjectTimesLocationAndSeries) {
  const struct {
    ShownItem shown;
    Lines lines;
  } cases[] = {
      {Appointment(u"Review", OleDate(2026, 12, 17, 9), OleDate(2026, 12, 17, 10, 30), false, u"Lab"),
       {u"Review", u"12/17/2026 9:00 AM - 10:30 AM", u"Location: Lab"}},
      {Appointment(u"Night shift", OleDate(2026, 12, 17, 22), OleDate(2026, 12, 18, 1), false, u"", true),
       {u"Night shift", u"12/17/2026 10:00 PM - 12/18/2026 1:00 AM", u"Recurring"}},
      // All day ends at the midnight after its last day.
      {Appointment(u"Holiday", OleDate(2026, 12, 17), OleDate(2026, 12, 18), true), {u"Holiday", u"All day: 12/17/2026"}},
      {Appointment(u"", OleDate(2026, 12, 17), OleDate(2026, 12, 20), true), {u"(No subject)", u"All day: 12/17/2026 - 12/19/2026"}},
  };
  for (const auto& c : cases) EXPECT_EQ(standins::AppointmentLines(c.shown), c.lines);
}

// Task dates that are not set read "None", while phone numbers that are not set get no line at
// all.
TEST(ItemLinesTest, TasksContactsAndEditorsShowWhatTheyHave) {
  PimItem task;
  task.kind = ItemKind::kTask;
  task.subject = u"Report";
  task.due = OleDate(2026, 12, 18);
  EXPECT_EQ(standins::TaskLines(task), (Lines{u"Report", u"Start: None", u"Due: 12/18/2026", u"Status: Active"}));
  task.complete = true;
  task.task_start = OleDate(2026, 12, 17);
  EXPECT_EQ(standins::TaskLines(task).back(), u"Status: Complete");
  EXPECT_EQ(standins::TaskLines(task)[1], u"Start: 12/17/2026");

  PimItem contact;
  contact.kind = ItemKind::kContact;
  contact.file_as = u"Cole, Ben";
  contact.mobile = u"555-0101";
  contact.home = u"555-0103";
  EXPECT_EQ(standins::ContactLines(contact), (Lines{u"Cole, Ben", u"Mobile: 555-0101", u"Home: 555-0103"}));

  const ShownItem appointment = Appointment(u"", OleDate(2026, 12, 17, 15), OleDate(2026, 12, 17, 16));
  // An empty subject stays an empty line here, where AppointmentLines would write "(No subject)":
  // it is the line kEditorField points at.
  EXPECT_EQ(standins::EditorLines(appointment.item),
            (Lines{u"New Appointment", u"", u"Start: 12/17/2026 3:00 PM", u"End: 12/17/2026 4:00 PM"}));
  PimItem new_task;
  new_task.kind = ItemKind::kTask;
  new_task.due = OleDate(2026, 12, 18);
  EXPECT_EQ(standins::EditorLines(new_task), (Lines{u"New Task", u"", u"Start: None", u"Due: 12/18/2026"}));
  // The subject's is the one empty line, so this ties kEditorField to it.
  EXPECT_EQ(standins::EditorLines(new_task)[standins::kEditorField], u"");
}

}  // namespace
