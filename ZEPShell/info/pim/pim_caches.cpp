/*
 * Keeps several days of appointments and tasks in memory, filled by a worker thread and patched
 * when single items change. PimRefresh(true) asks for a query when the day has changed;
 * RequestQuery starts the worker or marks a running one for another round; RunQueries stores the
 * result and tells the listeners. PimOnItemNotification edits the cached days itself and asks for
 * a query only for a recurring appointment. One mutex guards the shared state and is free while
 * the store is read and listeners are called. After StopPimQueries no query starts until
 * StartPimQueries.
 */
#include "info/pim/pim_caches.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <pimstore.h>
#include <thread>

#include "foundation/dates/current_time.h"
#include "foundation/dates/date_value.h"
#include "info/pim/pim_listeners.h"
#include "info/pim/pim_query.h"
#include "info/pim/pim_reading.h"
#include "info/pim/pim_session.h"

namespace {

// How long a logoff waits for a query still reading the store.
inline constexpr std::chrono::seconds kQueryStopWait{5};

struct Caches {
  std::mutex lock;
  std::condition_variable idle;
  std::array<AppointmentDay, kPimCacheDays> appointments;
  std::array<TaskDay, kPimCacheDays> tasks;
  std::int32_t windowStart = 0;  // the day the caches were filled for; 0 before the first query
  // The day a query was last asked for, not finished; 0 makes the next PimRefresh(true) ask again.
  std::int32_t lastQueryDay = 0;
  double singleDate = 0;
  AppointmentDay singleAppointments;
  TaskDay singleTasks;
  bool running = false;
  // Set when something changes during a query; the worker then does another round, and no second
  // thread is started.
  bool rerun = false;
  bool stopping = false;
  std::thread worker;

  ~Caches() {
    // Destroying a std::thread that is still joinable ends the program.
    if (worker.joinable()) worker.join();
  }
};

Caches& TheCaches() {
  static Caches caches;
  return caches;
}

std::int32_t Today() { return DayNumber(CurrentDate()); }

// The same days the query's restriction lists it on: from its start's day up to the day before
// the one its end opens (an end at midnight does not reach into that day).
bool Covers(const AppointmentRecord& record, std::int32_t day) {
  return DayNumber(record.start) <= day && record.end > day;
}

bool Lists(const TaskRecord& record, std::int32_t day) {
  // A task is listed on its start day and its due day, not between them: start 100 and due 103
  // give days 100 and 103. 0 means no date.
  return (record.start != 0 && DayNumber(record.start) == day) || (record.due != 0 && DayNumber(record.due) == day);
}

void RunQueries();

// With the lock held.
void RequestQuery(Caches& caches) {
  if (caches.stopping) return;
  if (caches.running) {
    caches.rerun = true;
    return;
  }
  // The last worker is done but still needs a join, since assigning over a joinable thread ends
  // the program. Joining with the lock held cannot deadlock, because running is cleared in the
  // worker's last hold of the lock.
  if (caches.worker.joinable()) caches.worker.join();
  caches.running = true;
  caches.worker = std::thread(RunQueries);
}

void RunQueries() {
  Caches& caches = TheCaches();
  for (;;) {
    const ComRef<IPOutlookApp2> application = PimApplication();
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const std::int32_t today = DayNumber(EncodeDate(now.wYear, now.wMonth, now.wDay));
    PimDays days = QueryPimDays(application.get(), now, today, kPimCacheDays, true);
    bool stopping = false;
    {
      const std::lock_guard guard(caches.lock);
      // The move is unchecked, so the query must not return more than kPimCacheDays days.
      std::move(days.appointments.begin(), days.appointments.end(), caches.appointments.begin());
      std::move(days.tasks.begin(), days.tasks.end(), caches.tasks.begin());
      caches.windowStart = today;
      stopping = caches.stopping;
    }
    // Called without the lock, because a listener that copies the caches would lock the same mutex
    // again.
    if (!stopping) PimRefresh(false);
    const std::lock_guard guard(caches.lock);
    // The test of rerun and the clearing of running share one hold of the lock, so a request made
    // at this moment either gets another round or starts a new worker, and is not lost.
    if (!caches.rerun || caches.stopping) {
      caches.rerun = false;
      caches.running = false;
      caches.idle.notify_all();
      return;
    }
    caches.rerun = false;
  }
}

template <class Record>
void Erase(std::vector<Record>& day, std::int32_t oid) {
  std::erase_if(day, [oid](const Record& record) { return record.oid == oid; });
}

template <class Record>
void Insert(std::vector<Record>& day, Record record, std::int32_t dayNumber) {
  record.day = dayNumber;
  day.push_back(std::move(record));
  SortDay(day);
}

// Puts the item back where it belongs, by the day the caches were filled for.
template <class Record, class Days, class Belongs>
void Place(Caches& caches, const Record& record, Days& days, std::vector<Record>& single, Belongs belongs) {
  // With a window starting on day 100, a task for days 100 and 102 goes into days[0] and days[2],
  // each copy stamped with its own day.
  if (caches.windowStart != 0) {
    for (int k = 0; k < kPimCacheDays; ++k) {
      if (belongs(record, caches.windowStart + k)) Insert(days[k], record, caches.windowStart + k);
    }
  }
  if (caches.singleDate != 0 && belongs(record, DayNumber(caches.singleDate)))
    Insert(single, record, DayNumber(caches.singleDate));
}

// A change counts as both removal and insertion: the old copies are erased and the item is read
// again.
bool IsRemoval(UINT message) {
  return message == PIM_ITEM_DELETED_LOCAL || message == PIM_ITEM_CHANGED_LOCAL ||
         message == PIM_ITEM_DELETED_REMOTE || message == PIM_ITEM_CHANGED_REMOTE;
}

bool IsInsertion(UINT message) {
  return message == PIM_ITEM_CREATED_LOCAL || message == PIM_ITEM_CHANGED_LOCAL ||
         message == PIM_ITEM_CREATED_REMOTE || message == PIM_ITEM_CHANGED_REMOTE;
}

// The single day's records, read when the date is not the one read last.
void EnsureSingleDay(const SYSTEMTIME& date) {
  Caches& caches = TheCaches();
  const double day = EncodeDate(date.wYear, date.wMonth, date.wDay);
  {
    const std::lock_guard guard(caches.lock);
    if (day == caches.singleDate) return;
    caches.singleDate = day;
  }
  const ComRef<IPOutlookApp2> application = PimApplication();
  PimDays days = QueryPimDays(application.get(), date, DayNumber(day), 1, DayNumber(day) == Today());
  const std::lock_guard guard(caches.lock);
  // Another date was asked for, or the day was reset, while the lock was free; these records would
  // land under the wrong date.
  if (caches.singleDate != day) return;
  caches.singleAppointments = std::move(days.appointments.front());
  caches.singleTasks = std::move(days.tasks.front());
}

}  // namespace

void PimRefresh(bool checkDay) {
  if (!checkDay) {
    CallAllPimListeners();
    return;
  }
  Caches& caches = TheCaches();
  const std::int32_t today = Today();
  const std::lock_guard guard(caches.lock);
  if (today == caches.lastQueryDay) return;
  caches.lastQueryDay = today;
  RequestQuery(caches);
}

std::vector<AppointmentDay> PimCopyAppointmentDays(int count) {
  Caches& caches = TheCaches();
  const std::lock_guard guard(caches.lock);
  return {caches.appointments.begin(), caches.appointments.begin() + std::clamp(count, 0, kPimCacheDays)};
}

std::vector<TaskDay> PimCopyTaskDays(int count) {
  Caches& caches = TheCaches();
  const std::lock_guard guard(caches.lock);
  return {caches.tasks.begin(), caches.tasks.begin() + std::clamp(count, 0, kPimCacheDays)};
}

std::vector<AppointmentDay> PimGetAppointmentDays(const SYSTEMTIME& date) {
  EnsureSingleDay(date);
  std::vector<AppointmentDay> days(kPimCacheDays);
  const std::lock_guard guard(TheCaches().lock);
  days.front() = TheCaches().singleAppointments;
  return days;
}

std::vector<TaskDay> PimGetTaskDays(const SYSTEMTIME& date) {
  EnsureSingleDay(date);
  std::vector<TaskDay> days(kPimCacheDays);
  const std::lock_guard guard(TheCaches().lock);
  days.front() = TheCaches().singleTasks;
  return days;
}

void PimOnItemNotification(std::int32_t oid, UINT message) {
  const PimOidKind kind = OidKind(oid);
  if (kind != PimOidKind::kOther && (IsRemoval(message) || IsInsertion(message))) {
    std::optional<AppointmentRecord> appointment;
    std::optional<TaskRecord> task;
    bool requery = false;
    const ComRef<IPOutlookApp2> application = PimApplication();
    if (IsInsertion(message) && application) {
      if (kind == PimOidKind::kAppointment) {
        if (const auto item = LookUpPimItem<IAppointment>(*application, oid, IID_IAppointment)) {
          // A series has occurrences the item alone does not show: only a query lists them.
          requery = IsRecurring(*item);
          if (!requery) appointment = ReadAppointment(*application, *item);
        }
      } else if (const auto item = LookUpPimItem<ITask>(*application, oid, IID_ITask)) {
        TaskRecord record;
        if (ReadTask(*item, record)) task = std::move(record);
      }
    }
    Caches& caches = TheCaches();
    const std::lock_guard guard(caches.lock);
    // Also for a created item, which a query that ran after its creation already listed.
    for (auto& day : caches.appointments) Erase(day, oid);
    for (auto& day : caches.tasks) Erase(day, oid);
    Erase(caches.singleAppointments, oid);
    Erase(caches.singleTasks, oid);
    if (appointment) Place(caches, *appointment, caches.appointments, caches.singleAppointments, Covers);
    if (task) Place(caches, *task, caches.tasks, caches.singleTasks, Lists);
    // A running query may have read the item before this change.
    if (caches.running) caches.rerun = true;
    if (requery) {
      // Makes EnsureSingleDay read its day again; the next line keeps PimRefresh(true) from asking
      // for the same query once more.
      caches.singleDate = 0;
      caches.lastQueryDay = Today();
      RequestQuery(caches);
    }
  }
  PimRefresh(false);
}

int PimTodayAppointmentCount(bool withAllDay) {
  // Must come before the lock, which it takes itself. The query runs on the worker, so the count
  // uses what is cached now.
  PimRefresh(true);
  const double now = CurrentDateTime();
  Caches& caches = TheCaches();
  const std::lock_guard guard(caches.lock);
  return static_cast<int>(std::count_if(caches.appointments.front().begin(), caches.appointments.front().end(),
                                        [&](const AppointmentRecord& record) {
                                          // At 14:00 a meeting from 13:00 to 14:30 counts, and one
                                          // that ended at 14:00 does not.
                                          return record.allDay ? withAllDay : record.end > now;
                                        }));
}

void StartPimQueries() {
  {
    const std::lock_guard guard(TheCaches().lock);
    TheCaches().stopping = false;
    // Makes the PimRefresh(true) below query even when today was already asked for before a stop.
    TheCaches().lastQueryDay = 0;
  }
  PimRefresh(true);
}

void StopPimQueries() {
  Caches& caches = TheCaches();
  std::unique_lock guard(caches.lock);
  caches.stopping = true;
  // The wait gives up the lock, which the worker needs to store its result and clear running.
  caches.idle.wait_for(guard, kQueryStopWait, [&] { return !caches.running; });
  if (!caches.worker.joinable()) return;
  if (caches.running) {
    // The wait ran out with the query still going: letting go of the thread keeps the logoff from
    // blocking on a join.
    caches.worker.detach();
  } else {
    caches.worker.join();
  }
}
