// "citydb.dll": the time zones of the device for the clocks of any program. The data is built in,
// so opening, loading, freeing and closing have nothing to do.
#include "citydb.h"

#include "time_zone_table.h"

extern "C" void InitCityDb() {}
extern "C" void UninitCityDb() {}
extern "C" void ClockLoadAllTimeZoneData() {}
extern "C" void ClockFreeAllTimeZoneData() {}

extern "C" int ClockGetNumTimezones() { return static_cast<int>(citydb::TimeZones().size()); }

extern "C" const CITYDB_TIMEZONE* ClockGetTimeZoneDataByOffset(int position, int* index) {
  const auto zones = citydb::TimeZones();
  if (position < 0 || static_cast<std::size_t>(position) >= zones.size()) return nullptr;
  const CITYDB_TIMEZONE& zone = zones[static_cast<std::size_t>(position)];
  if (index) *index = zone.index;
  return &zone;
}

extern "C" const CITYDB_TIMEZONE* ClockGetTimeZoneData(int index) {
  for (const CITYDB_TIMEZONE& zone : citydb::TimeZones()) {
    if (zone.index == index) return &zone;
  }
  return nullptr;
}
