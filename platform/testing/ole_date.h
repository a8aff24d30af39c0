// A local time as an OLE date (days since 30 December 1899), for the tests of what keeps dates so.
#pragma once

#include "testing/system_time.h"
#include "windows.h"

namespace ce::testing {

inline double OleDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  const SYSTEMTIME time = MakeTime(year, month, day, hour, minute, second);
  double date = 0;
  SystemTimeToVariantTime(&time, &date);
  return date;
}

}  // namespace ce::testing
