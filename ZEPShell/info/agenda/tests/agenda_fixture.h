// What the agenda tests share: an agenda of a fixed size on a test owner whose clock the test sets,
// entries put in as the PIM caches would hand them over, and reading back what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/dates/date_value.h"
#include "foundation/surfaces/surface.h"
#include "info/agenda/agenda_layout.h"
#include "info/agenda/calendar_text.h"
#include "info/calendar/tests/calendar_fixture.h"

namespace agenda_tests {

using calendar_tests::Date;
using calendar_tests::TestOwner;

// 17 December 2026, the test clock's day.
inline double DayValue(int offset) { return EncodeDate(2026, 12, 17) + offset; }
inline double At(int dayOffset, int hour, int minute = 0) { return DayValue(dayOffset) + EncodeTime(hour, minute, 0, 0); }

inline AppointmentRecord Timed(int listedOn, double start, double end, std::u16string subject,
                               std::u16string location = {}, std::int32_t oid = 0) {
  AppointmentRecord record;
  record.day = DayNumber(DayValue(listedOn));
  record.start = start;
  record.end = end;
  record.subject = std::move(subject);
  record.location = std::move(location);
  record.oid = oid;
  return record;
}

inline AppointmentRecord AllDay(int listedOn, std::u16string subject, std::u16string location = {},
                                std::int32_t oid = 0) {
  AppointmentRecord record = Timed(listedOn, DayValue(listedOn), DayValue(listedOn + 1), std::move(subject),
                                   std::move(location), oid);
  record.allDay = true;
  return record;
}

inline TaskRecord Task(int listedOn, int dueOffset, std::u16string subject, std::int32_t oid) {
  TaskRecord record;
  record.day = DayNumber(DayValue(listedOn));
  record.due = DayValue(dueOffset);
  record.subject = std::move(subject);
  record.oid = oid;
  return record;
}

class AgendaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.host.now = Date(2026, 12, 17, 12, 0);
    agenda = std::make_unique<CalendarText>();
    agenda->owner = &owner;
    agenda->autoSize = false;
    agenda->rect = RECT{0, 0, 240, 200};
    agenda->fixedWidth = 240;
    agenda->fixedHeight = 200;
    agenda->OnLoaded();
  }

  void Add(int day, const AppointmentRecord& record) {
    AgendaAppointmentView view;
    view.record = record;
    view.startText = AppointmentTimeText(record.start);
    view.endText = AppointmentTimeText(record.end);
    agenda->appointmentEntries[static_cast<std::size_t>(day)].push_back(view);
  }
  void Add(int day, const TaskRecord& record) {
    agenda->taskEntries[static_cast<std::size_t>(day)].push_back(AgendaTaskView{record, {}, {}});
  }
  const AgendaAppointmentView& Appointment(int day, int index) {
    return agenda->appointmentEntries[static_cast<std::size_t>(day)][static_cast<std::size_t>(index)];
  }
  const AgendaTaskView& TaskView(int day, int index) {
    return agenda->taskEntries[static_cast<std::size_t>(day)][static_cast<std::size_t>(index)];
  }

  // The agenda drawn over black on a screen-sized surface.
  std::unique_ptr<Surface> Drawn() {
    auto surface = std::make_unique<Surface>(RECT{0, 0, 480, 640});
    surface->FillRect(surface->rect, 0x000000);
    agenda->Draw(surface.get());
    return surface;
  }

  TestOwner owner;
  std::unique_ptr<CalendarText> agenda;
};

// Whether any pixel of the rows [top, bottom) and columns [left, right) differs from black.
inline bool Lit(const Surface& surface, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (GetPixel(surface.dc, x, y) != 0) return true;
  return false;
}

// The last column in [left, right) with a lit pixel in the rows [top, bottom); -1 when none.
inline int LastLitColumn(const Surface& surface, int left, int top, int right, int bottom) {
  for (int x = right - 1; x >= left; --x)
    if (Lit(surface, x, top, x + 1, bottom)) return x;
  return -1;
}
inline int FirstLitColumn(const Surface& surface, int left, int top, int right, int bottom) {
  for (int x = left; x < right; ++x)
    if (Lit(surface, x, top, x + 1, bottom)) return x;
  return -1;
}

// Whether the rows [top, bottom) of two surfaces hold the same pixels across `width`.
inline bool SameRows(const Surface& a, const Surface& b, int top, int bottom, int width) {
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < width; ++x)
      if (GetPixel(a.dc, x, y) != GetPixel(b.dc, x, y)) return false;
  return true;
}

}  // namespace agenda_tests
