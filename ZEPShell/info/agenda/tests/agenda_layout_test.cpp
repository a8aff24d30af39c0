/*
 * Lays out an agenda and checks where day titles, appointments and tasks land, and what lies under
 * a given point. Each test fills the fixture's agenda through Add, sets the fields under test
 * directly, calls Layout and then reads the rectangles, shown texts and content height it left
 * behind. A test that varies a layout field calls Layout again before it looks at the result.
 * HitTest and HandlesHold answer from the finished layout, so they come after it too.
 */
#include <gtest/gtest.h>

#include "agenda_fixture.h"

namespace {

using namespace agenda_tests;

using AgendaLayout = AgendaTest;

TEST_F(AgendaLayout, EachStylePlacesTimeSubjectAndLocationByItsTable) {
  const struct {
    int style;
    bool subjectBeside;
    bool endShown;
    bool locationShown;
  } cases[] = {
      {0, false, true, true},  {1, true, false, true}, {2, true, true, true},
      {3, false, true, false}, {4, true, false, false}, {5, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    // All six styles run on the same agenda, so the previous round's entry has to go first;
    // otherwise Appointment(0, 0) would still be the old one.
    agenda->appointmentEntries[0].clear();
    agenda->appointmentStyle = c.style;
    agenda->spaceBetween = false;
    agenda->titleStyle = kTitleUnderline;
    Add(0, Timed(0, At(0, 14), At(0, 15, 30), u"Dentist", u"Main Street"));
    agenda->Layout();
    const AgendaAppointmentView& entry = Appointment(0, 0);
    const RECT& time = entry.timeRect;
    const RECT& subject = entry.subjectRect;
    const int x0 = 8;
    // The day's title comes first.
    EXPECT_EQ(time.top, agenda->titleHeight);
    EXPECT_EQ(time.left, x0);
    EXPECT_EQ(entry.shownTime, c.endShown ? entry.startText + u"-" + entry.endText : entry.startText);
    if (c.subjectBeside) {
      EXPECT_EQ(subject.top, time.top);
      // The exact left edge is left open here: anything beyond 13, which is x0 plus 5, passes.
      EXPECT_GT(subject.left, x0 + 5);
    } else {
      EXPECT_EQ(subject.top, time.bottom);
      EXPECT_EQ(subject.left, x0);
    }
    if (c.locationShown) {
      EXPECT_EQ(entry.locationRect.top, subject.bottom);
      EXPECT_EQ(entry.shownLocation, u"(Main Street)");
      // Whatever is placed last closes the content, the location when it is shown and else the
      // subject; with spaceBetween off no gap follows it.
      EXPECT_EQ(agenda->contentHeight, entry.locationRect.bottom);
    } else {
      EXPECT_EQ(entry.locationRect.bottom, 0);
      EXPECT_EQ(agenda->contentHeight, subject.bottom);
    }
    // Timed entries reach to the text's right limit: the width less the scroll bar's.
    EXPECT_EQ(subject.right, 240 - agenda->images[kThumbMiddle].Width());
  }
}

TEST_F(AgendaLayout, ThreeDayAppointmentShowsItsDashesOnEachDay) {
  const AppointmentRecord longOne = Timed(0, At(0, 9), At(2, 17), u"Conference");
  for (int day = 0; day < 3; ++day) {
    // The copy keeps the full start and end on all three days and only its day number changes, so
    // the layout has to work out from day and span whether it is the first, a middle or the last
    // day.
    AppointmentRecord listed = longOne;
    listed.day = DayNumber(DayValue(day));
    Add(day, listed);
  }
  agenda->Layout();
  const AgendaAppointmentView& first = Appointment(0, 0);
  // The dash stands on the side where the appointment runs on: the first day keeps its start, the
  // last day its end, and the middle day has neither.
  EXPECT_EQ(first.shownTime, first.startText + u"-");
  EXPECT_EQ(Appointment(1, 0).shownTime, u"-");
  EXPECT_EQ(Appointment(2, 0).shownTime, u"-" + first.endText);
  // Every day opens under its own title.
  EXPECT_GE(Appointment(1, 0).timeRect.top, first.subjectRect.bottom + agenda->titleHeight);
}

TEST_F(AgendaLayout, EndedAppointmentTakesNoPlaceAndOpensNoDay) {
  Add(0, Timed(0, At(0, 9), At(0, 10), u"Breakfast"));  // ended two hours ago
  Add(1, Timed(1, At(1, 9), At(1, 10), u"Tomorrow's", {}, 7));
  agenda->holdDateMenu = true;
  agenda->Layout();
  // A bottom of zero shows that the entry got no place, although its record is still in the list
  // at index 0.
  EXPECT_EQ(Appointment(0, 0).subjectRect.bottom, 0);
  const AgendaAppointmentView& next = Appointment(1, 0);
  EXPECT_EQ(next.timeRect.top, agenda->titleHeight);
  // The first title is the next day's: holding it dates the menu on that day.
  std::int32_t oid = 0;
  EXPECT_EQ(agenda->HitTest(20, 1, &oid), kAgendaHitDateTitle);
  // HitTest leaves the date of the title it found in the static holdDate, so the call above has to
  // come before this check.
  EXPECT_EQ(CalendarText::holdDate, next.record.start);
  EXPECT_TRUE(agenda->HandlesHold(20, 1));
}

TEST_F(AgendaLayout, WithoutTitlesNoTitleHeightIsReservedAndNoHoldMenuOpens) {
  agenda->titleStyle = kTitleNone;
  agenda->holdDateMenu = true;
  Add(0, Timed(0, At(0, 14), At(0, 15), u"Call"));
  agenda->Layout();
  EXPECT_EQ(Appointment(0, 0).timeRect.top, 0);
  // In the test above this point hits a title. Here it lies at the appointment's height, and the
  // menu stays closed although holdDateMenu is set.
  EXPECT_FALSE(agenda->HandlesHold(20, 1));
}

TEST_F(AgendaLayout, TaskRowCentresTheBoxAndTheText) {
  agenda->showTasks = true;
  agenda->showAppointments = false;
  Add(0, Task(0, -2, u"Overdue report", 11));
  agenda->Layout();
  const AgendaTaskView& task = TaskView(0, 0);
  EXPECT_EQ(task.boxRect.left, 8);
  EXPECT_EQ(task.boxRect.right, 8 + agenda->checkBoxWidth + 4);
  EXPECT_EQ(task.textRect.left, task.boxRect.right);
  // The row takes the larger of the box height plus 2 and the text height. A box 12 high beside
  // text 11 high gives max(14, 11) = 14, so the content would end 14 below the title.
  const int row = std::max(task.boxRect.bottom - task.boxRect.top + 2, task.textRect.bottom - task.textRect.top);
  EXPECT_EQ(agenda->contentHeight, agenda->titleHeight + row);
  EXPECT_TRUE(agenda->Overdue(task));
}

TEST_F(AgendaLayout, HitTestGivesEachOfItsFiveAnswers) {
  agenda->showTasks = true;
  agenda->spaceBetween = true;
  agenda->rect = RECT{100, 50, 340, 110};  // shorter than the content: a scroll bar
  Add(0, AllDay(0, u"Holiday", {}, 1));
  Add(0, AllDay(0, u"Fair", {}, 2));
  Add(0, Task(0, 0, u"Pack", 3));
  agenda->Layout();
  ASSERT_TRUE(agenda->hasScrollBar);
  const AgendaAppointmentView& holiday = Appointment(0, 0);
  const AgendaAppointmentView& fair = Appointment(0, 1);
  const AgendaTaskView& pack = TaskView(0, 0);
  ASSERT_LT(holiday.subjectRect.bottom, fair.subjectRect.top);  // the spacing between them
  // The rows probe the edges: a rectangle's bottom is already outside it, so the first entry's
  // bottom counts as spacing, while the second entry's bottom less 1 still hits. Titles and empty
  // places must leave oid at 0.
  const struct {
    const char* what;
    int contentY;
    AgendaHit hit;
    std::int32_t oid;
  } cases[] = {
      {"title", 0, kAgendaHitDateTitle, 0},
      {"first", holiday.subjectRect.top, kAgendaHitAppointment, 1},
      {"spacing", holiday.subjectRect.bottom, kAgendaHitNothing, 0},
      {"second", fair.subjectRect.bottom - 1, kAgendaHitAppointment, 2},
      {"task", pack.textRect.top, kAgendaHitTask, 3},
      {"below", agenda->contentHeight, kAgendaHitNothing, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::int32_t oid = 0;
    // Scrolls so that the probed row lies at most 20 pixels below the top of the 60 pixel high
    // rectangle. A contentY of 45 gives scrollPos 25 and y = 50 + 45 - 25 = 70; a contentY of 12
    // needs no scrolling and gives y = 62.
    agenda->scrollPos = std::max(0, c.contentY - 20);
    EXPECT_EQ(agenda->HitTest(120, 50 + c.contentY - agenda->scrollPos, &oid), c.hit);
    EXPECT_EQ(oid, c.oid);
  }
  std::int32_t oid = 0;
  // 339 is the last column inside the rectangle, whose right edge of 340 is exclusive.
  EXPECT_EQ(agenda->HitTest(339, 80, &oid), kAgendaHitScrollBar);
  EXPECT_TRUE(agenda->WantsCapture(339, 80));
  EXPECT_FALSE(agenda->WantsCapture(200, 80));
}

TEST_F(AgendaLayout, DayCountBeyondTheCachesCountsAsTheirDaysAndNoneShowsNothing) {
  // With an entry on every cached day the content grows with each day laid out, so equal heights
  // below mean equal day counts.
  for (int day = 0; day < kPimCacheDays; ++day) Add(day, AllDay(day, u"Every day"));
  agenda->dayCount = 500;
  agenda->Layout();
  const int all = agenda->contentHeight;
  EXPECT_GT(Appointment(kPimCacheDays - 1, 0).subjectRect.bottom, 0);
  agenda->dayCount = 0;
  agenda->Layout();
  EXPECT_EQ(agenda->contentHeight, 0);
  agenda->dayCount = -3;
  agenda->Layout();
  EXPECT_EQ(agenda->contentHeight, 0);
  agenda->dayCount = kPimCacheDays;
  agenda->Layout();
  EXPECT_EQ(agenda->contentHeight, all);
}

TEST_F(AgendaLayout, AutoSizeTakesTheContainerAndShrinksToTheContent) {
  agenda->autoSize = true;
  agenda->rect = RECT{10, 20, 30, 40};
  Add(0, Timed(0, At(0, 14), At(0, 15), u"Call"));
  agenda->Layout();
  // The width runs from the unchanged left edge to the container's right, 480 - 10 = 470, and the
  // height follows the content, so the old 20 by 20 size has no influence.
  EXPECT_EQ(agenda->rect.right, 480);
  EXPECT_EQ(agenda->rect.bottom, 20 + agenda->contentHeight);
  EXPECT_EQ(agenda->fixedWidth, 470);
  EXPECT_EQ(agenda->fixedHeight, agenda->contentHeight);
}

}  // namespace
