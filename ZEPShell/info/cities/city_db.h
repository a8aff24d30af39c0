// CityDb: the device's time zones through the city database library "citydb.dll", loaded by name.
// Without the library (or one of its entries) there are no zones to offer and every clock shows
// the device's local time.
#pragma once

#include <string>
#include <vector>

#include <citydb.h>
#include <windows.h>

struct TimeZoneEntry {
  std::u16string name;
  int index;
};

class CityDb {
 public:
  // `library` is the database's file name; only tests name another.
  explicit CityDb(LPCWSTR library = u"citydb.dll");
  ~CityDb();
  CityDb(const CityDb&) = delete;
  CityDb& operator=(const CityDb&) = delete;

  bool IsLoaded() const { return module_ != nullptr; }
  // The local date and time now in the zone of that library index; the device's local time for
  // an index below 0, one the library does not know, or without the library.
  void GetZoneTime(int index, SYSTEMTIME* out) const;
  // Every zone, names sorted descending ignoring case; empty without the library.
  void GetTimeZoneList(std::vector<TimeZoneEntry>& out) const;

 private:
  HMODULE module_ = nullptr;
  PFN_InitCityDb init_ = nullptr;
  PFN_ClockLoadAllTimeZoneData load_ = nullptr;
  PFN_ClockGetNumTimezones count_ = nullptr;
  PFN_ClockGetTimeZoneDataByOffset byOffset_ = nullptr;
  PFN_ClockGetTimeZoneData byIndex_ = nullptr;
  PFN_ClockFreeAllTimeZoneData free_ = nullptr;
  PFN_UninitCityDb uninit_ = nullptr;
};

// The program's one instance, made on first use and gone at program end.
CityDb& GlobalCityDb();

// The zone's local time at the UTC date value `utc`: standard time from the bias, plus one hour
// while its daylight rules are in force (rules south of the equator run across the new year).
SYSTEMTIME ZoneTimeAt(double utc, const CITYDB_TIMEZONE& zone);
