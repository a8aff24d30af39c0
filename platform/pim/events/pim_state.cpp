#include "pim/events/pim_state.h"

#include <cmath>

#include "ce/registry.h"
#include "ce/time.h"
#include "pim/query/pim_dates.h"
#include "pim/query/recurrence.h"
#include "pim/store/process_pim_store.h"

namespace ce::pim {
namespace {

constexpr char16_t kTasksKey[] = u"System\\State\\Tasks";
constexpr char16_t kCurrentKey[] = u"System\\State\\Appointments\\Current";
constexpr char16_t kNextKey[] = u"System\\State\\Appointments\\Next";
constexpr char16_t kEventKey[] = u"System\\State\\Appointments\\Event";
// How far ahead the next appointment is looked for.
constexpr std::int64_t kNextHorizonDays = 3660;

void Consider(std::optional<BrokerAppointment>& best, const PimItem& item, std::int64_t start, std::int64_t end) {
  if (best && DateSeconds(best->start) <= start) return;
  best = BrokerAppointment{item.subject, item.location, SecondsDate(start), SecondsDate(end)};
}

class Key {
 public:
  explicit Key(const char16_t* path) {
    if (RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, 0, 0, nullptr, &key_, nullptr) != ERROR_SUCCESS)
      key_ = nullptr;
  }
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  explicit operator bool() const { return key_ != nullptr; }

  // The registry writes nothing (and wakes no one) for a value that is already so.
  void Set(const char16_t* name, DWORD type, const void* data, std::size_t size) {
    RegSetValueEx(key_, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size));
  }
  void SetNumber(const char16_t* name, DWORD value) { Set(name, REG_DWORD, &value, sizeof value); }
  void SetText(const char16_t* name, const std::u16string& text) {
    Set(name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(char16_t));
  }
  void Delete(const char16_t* name) { RegDeleteValue(key_, name); }

 private:
  HKEY key_ = nullptr;
};

// A local OLE date as the broker keeps times: a FILETIME in UTC.
FILETIME UtcFileTime(double date) {
  SYSTEMTIME local{};
  FILETIME local_time{}, utc{};
  if (VariantTimeToSystemTime(date, &local) && SystemTimeToFileTime(&local, &local_time))
    LocalFileTimeToFileTime(&local_time, &utc);
  return utc;
}

void WriteAppointment(const char16_t* path, const std::optional<BrokerAppointment>& appointment,
                      const std::u16string& prefix) {
  Key key(path);
  if (!key) return;
  if (!appointment) {
    for (const char16_t* name : {u"Subject", u"Location", u"Start Time", u"End Time"}) key.Delete(name);
    return;
  }
  key.SetText(u"Subject", prefix + appointment->subject);
  key.SetText(u"Location", appointment->location);
  const FILETIME start = UtcFileTime(appointment->start);
  const FILETIME end = UtcFileTime(appointment->end);
  key.Set(u"Start Time", REG_BINARY, &start, sizeof start);
  key.Set(u"End Time", REG_BINARY, &end, sizeof end);
}

}  // namespace

PimState ComputePimState(const std::vector<PimItem>& items, double now_date) {
  PimState state;
  const std::int64_t now = DateSeconds(now_date);
  const std::int64_t today = DayOfSeconds(now);
  std::vector<std::u16string> all_day;
  for (const auto& item : items) {
    if (item.kind == ItemKind::kTask) {
      if (item.complete) continue;
      if (item.due) {
        const std::int64_t due = DayOfSeconds(DateSeconds(*item.due));
        state.due_today += due == today;
        state.overdue += due < today;
      }
      state.active += !item.task_start || DayOfSeconds(DateSeconds(*item.task_start)) <= today;
      state.high_priority += item.importance == 2;
      continue;
    }
    if (item.kind != ItemKind::kAppointment) continue;
    const std::int64_t duration = DateSeconds(item.end) - DateSeconds(item.start);
    if (item.all_day) {
      // Today's, as the all-day query finds them: starting by today's end, ending after its start.
      bool on_today = false;
      StartWindow window{today * kSecondsPerDay - duration + 1, (today + 1) * kSecondsPerDay};
      ForEachOccurrence(item, window, [&](std::int64_t start) {
        on_today = on_today || (start < (today + 1) * kSecondsPerDay && start + duration > today * kSecondsPerDay);
      });
      if (on_today) all_day.push_back(item.subject);
      continue;
    }
    ForEachOccurrence(item, StartWindow{now - duration + 1, now + 1}, [&](std::int64_t start) {
      if (start <= now && now < start + duration) Consider(state.current, item, start, start + duration);
    });
    ForEachOccurrence(item, StartWindow{now + 1, now + kNextHorizonDays * kSecondsPerDay}, [&](std::int64_t start) {
      Consider(state.next, item, start, start + duration);
    });
  }
  for (std::size_t i = 0; i < all_day.size(); ++i) state.all_day_today += (i ? u", " : u"") + all_day[i];
  return state;
}

bool UpdatePimState() {
  const auto items = WithPimStore([](PimDatabase& db) { return db.LoadAll(); });
  if (!items) return false;
  SYSTEMTIME local{};
  GetLocalTime(&local);
  local.wMilliseconds = 0;
  double now = 0;
  if (!SystemTimeToVariantTime(&local, &now)) return false;
  const PimState state = ComputePimState(*items, now);

  Key tasks(kTasksKey);
  if (!tasks) return false;
  tasks.SetNumber(u"Due Today", state.due_today);
  tasks.SetNumber(u"Overdue", state.overdue);
  tasks.SetNumber(u"Active", state.active);
  tasks.SetNumber(u"High Priority", state.high_priority);
  WriteAppointment(kCurrentKey, state.current, u"");
  const bool tomorrow =
      state.next && DayOfSeconds(DateSeconds(state.next->start)) == DayOfSeconds(DateSeconds(now)) + 1;
  WriteAppointment(kNextKey, state.next, tomorrow ? u"Tomorrow: " : u"");
  Key event(kEventKey);
  if (!event) return false;
  if (state.all_day_today.empty())
    event.Delete(u"Subject");
  else
    event.SetText(u"Subject", state.all_day_today);
  return true;
}

}  // namespace ce::pim
