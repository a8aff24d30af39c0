/*
 * Reads single values from the registry and turns them into counts, local times and texts. The
 * public functions pick a key and a value name and leave the reading to TaskCount, ReadTime or
 * ReadText, which answer a failed read with a default instead of an error. Nothing is cached, so
 * two calls in a row can see different states.
 */
#include "info/pim/pim_broker_values.h"

#include <algorithm>

#include <regext.h>

#include "foundation/dates/current_time.h"
#include "foundation/dates/date_value.h"
#include "foundation/registry/registry.h"

namespace {

inline constexpr char16_t kTasksKey[] = u"System\\State\\Tasks";
inline constexpr char16_t kNextKey[] = u"System\\State\\Appointments\\Next";
inline constexpr char16_t kCurrentKey[] = u"System\\State\\Appointments\\Current";

int TaskCount(const char16_t* value) {
  DWORD count = 0;
  if (FAILED(RegistryGetDWORD(HKEY_CURRENT_USER, kTasksKey, value, &count))) return 0;
  return static_cast<int>(count);
}

// A FILETIME in UTC, as local time.
bool ReadTime(const char16_t* key, const char16_t* value, SYSTEMTIME* out) {
  FILETIME utc{};
  CRegistry registry;
  // A failed read clears utc again, so a partly filled buffer is not converted.
  if (!registry.Open(key) || !registry.ReadBinary(value, &utc, sizeof utc)) utc = FILETIME{};
  FILETIME local{};
  FileTimeToLocalFileTime(&utc, &local);
  *out = SYSTEMTIME{};
  // When this fails, *out keeps the zeros set above.
  FileTimeToSystemTime(&local, out);
  return true;
}

std::u16string ReadText(const char16_t* key, const char16_t* value) {
  std::u16string text;
  CRegistry registry;
  if (!registry.Open(key) || !registry.ReadString(value, text)) return {};
  return text;
}

}  // namespace

int PimOverdueTaskCount() { return TaskCount(u"Overdue"); }
int PimActiveTaskCount() { return TaskCount(u"Active"); }
int PimHighPriorityTaskCount() { return TaskCount(u"High Priority"); }

int PimDueTaskCount(bool withOverdue) {
  return TaskCount(u"Due Today") + (withOverdue ? TaskCount(u"Overdue") : 0);
}

bool PimNextApptStart(SYSTEMTIME* out) { return ReadTime(kNextKey, u"Start Time", out); }
bool PimNextApptEnd(SYSTEMTIME* out) { return ReadTime(kNextKey, u"End Time", out); }
bool PimCurrentApptStart(SYSTEMTIME* out) { return ReadTime(kCurrentKey, u"Start Time", out); }
bool PimCurrentApptEnd(SYSTEMTIME* out) { return ReadTime(kCurrentKey, u"End Time", out); }

std::u16string PimNextApptSubject(bool keepPrefix) {
  std::u16string subject = ReadText(kNextKey, u"Subject");
  if (keepPrefix) return subject;
  SYSTEMTIME start{};
  PimNextApptStart(&start);
  // Both sides are whole days, so the hour does not matter: with today as day 100, a start at
  // 00:30 or 23:00 on day 101 gives 1.
  if (EncodeDate(start.wYear, start.wMonth, start.wDay) - CurrentDate() != 1) return subject;
  // In "Word: Lunch" the colon is at 4, so 6 characters go and "Lunch" stays. The bound below lets
  // a text that ends in its colon become empty.
  const std::size_t colon = subject.find(u':');
  if (colon == std::u16string::npos) return subject;
  // The colon and the blank after it, when there is one.
  subject.erase(0, std::min(colon + 2, subject.size()));
  return subject;
}

std::u16string PimNextApptLocation() { return ReadText(kNextKey, u"Location"); }
std::u16string PimCurrentApptSubject() { return ReadText(kCurrentKey, u"Subject"); }
