/*
 * Asks Pocket Outlook for the items of given days by building a text restriction per day and
 * walking the matches. QueryPimDays opens the calendar and task folders once and runs both queries
 * for each day in turn, turning matches into records stamped with the day number and sorting each
 * day. QueryAllDaySubjects uses the same walk for one day but keeps only the subjects. Nothing is
 * cached here.
 */
#include "info/pim/pim_query.h"

#include "foundation/dates/date_value.h"
#include "foundation/handles/com_ref.h"
#include "info/pim/pim_reading.h"

namespace {

inline constexpr int kDayTextCapacity = 20;

std::u16string ShortDate(const SYSTEMTIME& day) {
  // Zero-filled and one longer than the size passed, so the text ends properly and is empty when
  // formatting fails.
  WCHAR text[kDayTextCapacity + 1] = {};
  GetDateFormat(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, &day, nullptr, text, kDayTextCapacity);
  return text;
}

// Adds on the day count rather than on the calendar fields, so month ends carry over: 30 January
// plus 3 days is 2 February.
SYSTEMTIME DayAfter(const SYSTEMTIME& first, int days) {
  SYSTEMTIME day{};
  DecodeDateTime(EncodeDate(first.wYear, first.wMonth, first.wDay) + days, day);
  return day;
}

// The folder's items, occurrences of recurring appointments listed one by one.
ComRef<IPOutlookItemCollection> FolderItems(IPOutlookApp2& application, int folderId) {
  ComRef<IFolder> folder;
  ComRef<IPOutlookItemCollection> items;
  if (FAILED(application.GetDefaultFolder(folderId, folder.out())) || !folder) return items;
  if (FAILED(folder->get_Items(items.out())) || !items) {
    items.reset();
    return items;
  }
  items->put_IncludeRecurrences(VARIANT_TRUE);
  return items;
}

// Calls `take` with every item the restriction finds.
template <class Take>
void ForEachFound(IPOutlookItemCollection& items, const std::u16string& restriction, Take take) {
  BSTR text = SysAllocString(restriction.c_str());
  ComRef<IDispatch> item;
  HRESULT found = items.Find(text, item.out());
  // Find has used the text by now; FindNext goes on with the same search. `take` must therefore
  // not start another Find on this collection.
  SysFreeString(text);
  // Any result but S_OK, or no item, ends the walk, so a failure midway leaves the matches found
  // so far.
  while (found == S_OK && item) {
    take(*item);
    found = items.FindNext(item.out());
  }
}

// An appointment that spans several days matches on each of them. It gives one record per day,
// with the same OID and a different `day`.
void QueryAppointments(IPOutlookApp2& application, IPOutlookItemCollection& items, const std::u16string& day,
                       std::int32_t dayNumber, AppointmentDay& out) {
  ForEachFound(items, u"[Start]<=\"" + day + u"\" and [End]>=\"" + day + u"\"", [&](IDispatch& found) {
    ComRef<IAppointment> appointment;
    if (FAILED(found.QueryInterface(IID_IAppointment, appointment.out_void())) || !appointment) return;
    AppointmentRecord record = ReadAppointment(application, *appointment);
    record.day = dayNumber;
    out.push_back(std::move(record));
  });
  SortDay(out);
}

// An overdue task is stamped with the day it is listed under, not with the day it was due.
void QueryTasks(IPOutlookItemCollection& items, const std::u16string& day, std::int32_t dayNumber, bool withOverdue,
                TaskDay& out) {
  const std::u16string due = withOverdue ? u"<=" : u"=";
  ForEachFound(items, u"[Complete]=false and [DueDate]" + due + u"\"" + day + u"\"", [&](IDispatch& found) {
    ComRef<ITask> task;
    if (FAILED(found.QueryInterface(IID_ITask, task.out_void())) || !task) return;
    TaskRecord record;
    // ReadTask tests completion again on the item itself, beside the restriction.
    if (!ReadTask(*task, record)) return;
    record.day = dayNumber;
    out.push_back(std::move(record));
  });
  SortDay(out);
}

}  // namespace

PimDays QueryPimDays(IPOutlookApp2* application, const SYSTEMTIME& first, std::int32_t firstDay, int count,
                     bool overdueOnFirst) {
  PimDays days;
  // Sized before the first way out, so callers can index `count` days even after a failure.
  // `count` must not be negative.
  days.appointments.resize(count);
  days.tasks.resize(count);
  if (!application) return days;
  const ComRef<IPOutlookItemCollection> calendar = FolderItems(*application, olFolderCalendar);
  const ComRef<IPOutlookItemCollection> tasks = FolderItems(*application, olFolderTasks);
  // If either folder fails, both halves stay empty.
  if (!calendar || !tasks) return days;
  for (int i = 0; i < count; ++i) {
    const std::u16string text = ShortDate(DayAfter(first, i));
    // With firstDay 100, the pass for i = 2 stamps its records with 102. Only the pass for i = 0
    // can take in overdue tasks.
    QueryAppointments(*application, *calendar, text, firstDay + i, days.appointments[i]);
    QueryTasks(*tasks, text, firstDay + i, i == 0 && overdueOnFirst, days.tasks[i]);
  }
  return days;
}

std::vector<std::u16string> QueryAllDaySubjects(IPOutlookApp2* application, const SYSTEMTIME& day) {
  std::vector<std::u16string> subjects;
  if (!application) return subjects;
  const ComRef<IPOutlookItemCollection> calendar = FolderItems(*application, olFolderCalendar);
  if (!calendar) return subjects;
  const std::u16string text = ShortDate(day);
  // [End] must lie after the day here, where the agenda's query also accepts an equal one: an
  // event whose end equals this date is left out.
  ForEachFound(*calendar, u"[AllDayEvent]=True and [Start]<=\"" + text + u"\" and [End]>\"" + text + u"\"",
               [&](IDispatch& found) {
                 ComRef<IAppointment> appointment;
                 if (FAILED(found.QueryInterface(IID_IAppointment, appointment.out_void())) || !appointment) return;
                 BSTR subject = nullptr;
                 // A subject that cannot be read is skipped, while an empty one is kept as an
                 // empty string.
                 if (SUCCEEDED(appointment->get_Subject(&subject))) subjects.push_back(TakeText(subject));
               });
  return subjects;
}
