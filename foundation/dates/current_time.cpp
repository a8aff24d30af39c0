/*
 * Reads the system clock once per call, local or UTC, and packs its fields into a date value
 * through EncodeDate and EncodeTime.
 */
#include "foundation/dates/current_time.h"

#include <windows.h>

#include "foundation/dates/date_value.h"

namespace {

// Both parts come from one reading, so midnight cannot fall between them.
double ToDateValue(const SYSTEMTIME& now) {
  return EncodeDate(now.wYear, now.wMonth, now.wDay) +
         EncodeTime(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
}

}  // namespace

double CurrentDateTime() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return ToDateValue(now);
}

double CurrentUtcDateTime() {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  return ToDateValue(now);
}

double CurrentDate() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return EncodeDate(now.wYear, now.wMonth, now.wDay);
}
