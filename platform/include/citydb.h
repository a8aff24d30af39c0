// The city and time-zone database library, "citydb.dll", which programs load by name: the
// device's time zones with their standard bias and daylight-saving rules.
#pragma once

#include "ce/types.h"

// One time zone. The rules give the month (0: no daylight saving), the week (1 to 4: that Sunday
// of the month, 5: its last Sunday) and the hour of the change, in the local time before it.
struct CITYDB_TIMEZONE {
  int index;               // what ClockGetTimeZoneData takes
  LPCWSTR displayName;     // "GMT+01:00 Amsterdam, Berlin, ..."
  LONG bias;               // minutes: local standard time = UTC - bias
  SYSTEMTIME standardDate; // when daylight saving ends
  SYSTEMTIME daylightDate; // when daylight saving begins
};

extern "C" {
void InitCityDb();
void UninitCityDb();
void ClockLoadAllTimeZoneData();
void ClockFreeAllTimeZoneData();
// The zones in the order of their offsets from UTC, west to east.
int ClockGetNumTimezones();
// The zone at `position` (0 to ClockGetNumTimezones() - 1) with its index in `index`; null outside.
const CITYDB_TIMEZONE* ClockGetTimeZoneDataByOffset(int position, int* index);
// The zone of that index; null for an index the library did not give.
const CITYDB_TIMEZONE* ClockGetTimeZoneData(int index);
}

// The entries' types, for callers that resolve them by name.
using PFN_InitCityDb = void (*)();
using PFN_UninitCityDb = void (*)();
using PFN_ClockLoadAllTimeZoneData = void (*)();
using PFN_ClockFreeAllTimeZoneData = void (*)();
using PFN_ClockGetNumTimezones = int (*)();
using PFN_ClockGetTimeZoneDataByOffset = const CITYDB_TIMEZONE* (*)(int position, int* index);
using PFN_ClockGetTimeZoneData = const CITYDB_TIMEZONE* (*)(int index);
