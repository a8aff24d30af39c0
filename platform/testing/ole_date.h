// A local time as an OLE date (days since 30 December 1899), for the tests of what keeps dates so.
#pragma once

#include "windows.h"

namespace ce::testing {

inline double OleDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(year);
  time.wMonth = static_cast<WORD>(month);
  time.wDay = static_cast<WORD>(day);
  time.wHour = static_cast<WORD>(hour);
  time.wMinute = static_cast<WORD>(minute);
  time.wSecond = static_cast<WORD>(second);
  double date = 0;
  SystemTimeToVariantTime(&time, &date);
  return date;
}

}  // namespace ce::testing
