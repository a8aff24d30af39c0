#include "info/cities/city_db.h"

#include <algorithm>
#include <cstdint>

#include "foundation/dates/current_time.h"
#include "foundation/dates/date_value.h"

namespace {

constexpr std::int64_t kMsPerMinute = 60 * 1000;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

template <class Entry>
Entry Resolve(HMODULE module, LPCWSTR name) {
  return reinterpret_cast<Entry>(GetProcAddress(module, name));
}

// The day on which a rule changes the clock in `year`: that Sunday of the month (week 1 to 4) or
// the month's last Sunday (week 5); 0 for a rule without a valid month.
std::int64_t RuleDay(int year, const SYSTEMTIME& rule) {
  const int month = rule.wMonth;
  if (month < 1 || month > 12) return 0;
  const int week = std::clamp<int>(rule.wDay, 1, 5);
  if (week == 5) {
    const double last = EncodeDate(year, month, DaysInMonth(month, year));
    return static_cast<std::int64_t>(last) - DayOfWeek(last);
  }
  const double first = EncodeDate(year, month, 1);
  return static_cast<std::int64_t>(first) + (7 - DayOfWeek(first)) % 7 + (week - 1) * 7;
}

// Sorting the list: descending, ignoring case.
bool NameAfter(const TimeZoneEntry& a, const TimeZoneEntry& b) { return _wcsicmp(a.name.c_str(), b.name.c_str()) > 0; }

}  // namespace

SYSTEMTIME ZoneTimeAt(double utc, const CITYDB_TIMEZONE& zone) {
  // Whole milliseconds, so that the rule boundaries compare exactly.
  SYSTEMTIME fields{};
  DecodeDateTime(utc, fields);
  const std::int64_t utcDay = static_cast<std::int64_t>(EncodeDate(fields.wYear, fields.wMonth, fields.wDay));
  std::int64_t local = utcDay * kMsPerDay +
                       ((fields.wHour * 60 + fields.wMinute) * 60 + fields.wSecond) * std::int64_t{1000} +
                       fields.wMilliseconds - std::int64_t{zone.bias} * kMsPerMinute;

  if (zone.daylightDate.wMonth != zone.standardDate.wMonth) {
    int year = 0, month = 0, day = 0;
    DecodeDate(static_cast<double>(FloorDiv(local, kMsPerDay)), year, month, day);
    const std::int64_t start = RuleDay(year, zone.daylightDate) * kMsPerDay + zone.daylightDate.wHour * kMsPerHour;
    const std::int64_t end = RuleDay(year, zone.standardDate) * kMsPerDay + zone.standardDate.wHour * kMsPerHour;
    const bool inForce = start < end ? (local >= start && local + kMsPerHour < end)
                                     : (local >= start || local + kMsPerHour < end);
    if (inForce) local += kMsPerHour;
  }
  const std::int64_t localDay = FloorDiv(local, kMsPerDay);
  std::int64_t ms = local - localDay * kMsPerDay;
  const int millisecond = static_cast<int>(ms % 1000);
  ms /= 1000;
  const double value = static_cast<double>(localDay) +
                       EncodeTime(static_cast<int>(ms / 3600), static_cast<int>(ms / 60 % 60), static_cast<int>(ms % 60), 0);
  SYSTEMTIME out{};
  DecodeDateTime(value, out);
  out.wMilliseconds = static_cast<WORD>(millisecond);
  return out;
}

CityDb::CityDb(LPCWSTR library) {
  module_ = LoadLibrary(library);
  if (!module_) return;
  init_ = Resolve<PFN_InitCityDb>(module_, u"InitCityDb");
  load_ = Resolve<PFN_ClockLoadAllTimeZoneData>(module_, u"ClockLoadAllTimeZoneData");
  count_ = Resolve<PFN_ClockGetNumTimezones>(module_, u"ClockGetNumTimezones");
  byOffset_ = Resolve<PFN_ClockGetTimeZoneDataByOffset>(module_, u"ClockGetTimeZoneDataByOffset");
  byIndex_ = Resolve<PFN_ClockGetTimeZoneData>(module_, u"ClockGetTimeZoneData");
  free_ = Resolve<PFN_ClockFreeAllTimeZoneData>(module_, u"ClockFreeAllTimeZoneData");
  uninit_ = Resolve<PFN_UninitCityDb>(module_, u"UninitCityDb");
  if (init_) init_();
  if (load_) load_();
}

CityDb::~CityDb() {
  if (!module_) return;
  if (free_) free_();
  if (uninit_) uninit_();
  FreeLibrary(module_);
}

void CityDb::GetZoneTime(int index, SYSTEMTIME* out) const {
  const CITYDB_TIMEZONE* zone = index >= 0 && byIndex_ ? byIndex_(index) : nullptr;
  if (!zone) {
    GetLocalTime(out);
    return;
  }
  *out = ZoneTimeAt(CurrentUtcDateTime(), *zone);
}

void CityDb::GetTimeZoneList(std::vector<TimeZoneEntry>& out) const {
  out.clear();
  if (!count_ || !byOffset_) return;
  const int count = count_();
  for (int position = 0; position < count; ++position) {
    int index = -1;
    const CITYDB_TIMEZONE* zone = byOffset_(position, &index);
    if (zone && zone->displayName) out.push_back({zone->displayName, index});
  }
  std::sort(out.begin(), out.end(), NameAfter);
}

CityDb& GlobalCityDb() {
  static CityDb db;
  return db;
}
