// The task and appointment variables: the broker's task counts and next and current appointment,
// and the PIM layer's all-day text and today's appointment counts.
#include <cmath>
#include <string>

#include <windows.h>

#include "foundation/dates/current_time.h"
#include "foundation/dates/date_value.h"
#include "info/pim/pim_broker_values.h"
#include "info/pim/pim_caches.h"
#include "info/pim/pim_listeners.h"
#include "info/text/variables/value_formats.h"
#include "info/text/variables/variable_values.h"

namespace {

constexpr int kApptTimeCapacity = 20;
constexpr char16_t kNoUpcoming[] = u"No upcoming appointments";
constexpr char16_t kNoAllDay[] = u"No All Day Appointments";
constexpr char16_t kBlank[] = u" ";

std::u16string ApptTime(bool (*read)(SYSTEMTIME*)) {
  SYSTEMTIME time{};
  read(&time);
  std::u16string text(kApptTimeCapacity, u'\0');
  GetTimeFormat(LOCALE_SYSTEM_DEFAULT, TIME_NOSECONDS, &time, nullptr, text.data(), kApptTimeCapacity);
  text.resize(text.find(u'\0'));
  return text;
}

std::u16string NextSubject() { return PimNextApptSubject(true); }

std::u16string NextAppt(std::u16string_view) {
  const std::u16string subject = NextSubject();
  if (subject.empty()) return kNoUpcoming;
  return ApptTime(PimNextApptStart) + u" " + subject;
}

std::u16string NextSubjectOrNone(std::u16string_view) {
  const std::u16string subject = NextSubject();
  return subject.empty() ? std::u16string(kNoUpcoming) : subject;
}

// A time of the next or current appointment; a blank while there is none.
template <std::u16string (*Subject)(), bool (*Read)(SYSTEMTIME*)>
std::u16string TimeOrBlank(std::u16string_view) {
  return Subject().empty() ? std::u16string(kBlank) : ApptTime(Read);
}

std::u16string NextLocation(std::u16string_view) {
  const std::u16string location = PimNextApptLocation();
  return location.empty() ? std::u16string(kBlank) : location;
}

std::u16string AllDay(std::u16string_view) { return PimAllDayAppointmentsText(); }

std::u16string CurrentSubject(std::u16string_view) {
  const std::u16string subject = PimCurrentApptSubject();
  return subject.empty() ? std::u16string(u"No current appoinment") : subject;
}

template <bool WithOverdue>
std::u16string DueTasks(std::u16string_view) {
  return DecimalText(PimDueTaskCount(WithOverdue));
}

template <int (*Count)()>
std::u16string TaskCount(std::u16string_view) {
  return DecimalText(Count());
}

template <bool WithAllDay>
std::u16string TodayAppointments(std::u16string_view) {
  return DecimalText(PimTodayAppointmentCount(WithAllDay));
}

// The subject, a line feed and "start-end", after a blank line when something came before.
void AppendAppointment(std::u16string& block, const std::u16string& subject, bool (*start)(SYSTEMTIME*),
                       bool (*end)(SYSTEMTIME*)) {
  if (subject.empty()) return;
  if (!block.empty()) block += u"\n \n";
  block += subject + u"\n" + ApptTime(start) + u"-" + ApptTime(end);
}

std::u16string AgendaBlock(std::u16string_view) {
  std::u16string block;
  const std::u16string allDay = PimAllDayAppointmentsText();
  if (allDay != kNoAllDay) block = allDay;
  AppendAppointment(block, PimCurrentApptSubject(), PimCurrentApptStart, PimCurrentApptEnd);
  AppendAppointment(block, NextSubject(), PimNextApptStart, PimNextApptEnd);
  return block.empty() ? std::u16string(u"No appointments") : block;
}

// The next appointment as "start - end", a line feed and its subject; "Tomorrow: " before it when
// it starts tomorrow, and the typed text instead when it starts later or there is none.
std::u16string AgendaStyle(std::u16string_view nothingText) {
  const std::u16string subject = PimNextApptSubject(false);
  if (subject.empty()) return std::u16string(nothingText);
  const std::u16string value = ApptTime(PimNextApptStart) + u" - " + ApptTime(PimNextApptEnd) + u"\n" + subject;
  SYSTEMTIME start{};
  PimNextApptStart(&start);
  const double days = EncodeDate(start.wYear, start.wMonth, start.wDay) - std::trunc(CurrentDateTime());
  if (days > 1.0) return std::u16string(nothingText);
  if (days == 1.0) return u"Tomorrow: " + value;
  return value;
}

std::u16string CurrentSubjectText() { return PimCurrentApptSubject(); }

}  // namespace

void AddPimValues(VariableValueReaders& readers) {
  readers[10] = DueTasks<true>;                                        // %Tsk%
  readers[25] = NextAppt;                                              // %NextAppt%
  readers[29] = NextSubjectOrNone;                                     // %NextAppSubj%
  readers[30] = TimeOrBlank<NextSubject, PimNextApptStart>;            // %NextAppStart%
  readers[31] = AllDay;                                                // %AllDay%
  readers[37] = TimeOrBlank<NextSubject, PimNextApptEnd>;              // %NextAppEnd%
  readers[39] = CurrentSubject;                                        // %CurrAppt%
  readers[40] = TimeOrBlank<CurrentSubjectText, PimCurrentApptStart>;  // %CurrApptStart%
  readers[41] = TimeOrBlank<CurrentSubjectText, PimCurrentApptEnd>;    // %CurrApptEnd%
  readers[42] = DueTasks<false>;                                       // %TskNo%
  readers[43] = TaskCount<PimActiveTaskCount>;                         // %TskTotal%
  readers[44] = TaskCount<PimOverdueTaskCount>;                        // %TskOver%
  readers[45] = TaskCount<PimHighPriorityTaskCount>;                   // %TskHigh%
  readers[46] = AgendaBlock;                                           // %Calendar%
  readers[51] = NextLocation;                                          // %NextApptLoc%
  readers[92] = TodayAppointments<true>;                               // %Appt%
  readers[93] = TodayAppointments<false>;                              // %ApptNoAllDay%
  readers[104] = AgendaStyle;                                          // %NextApptTouchFlo:
}
