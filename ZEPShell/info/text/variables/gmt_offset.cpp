#include "info/text/variables/gmt_offset.h"

#include <cstdint>

#include "foundation/text/decimal_text.h"

namespace {

constexpr std::int64_t kMinutesPerHour = 60;
constexpr std::int64_t kHoursPerDay = 24;

// The remainder in 0 to divisor - 1, and the quotient that goes with it.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return (value % divisor < 0) ? quotient - 1 : quotient;
}

}  // namespace

SYSTEMTIME ShiftByGmtOffset(const SYSTEMTIME& utc, std::u16string_view offset) {
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  const std::size_t colon = offset.find(u':');
  if (colon == std::u16string_view::npos) {
    hours = ParseDecimal(offset);
  } else {
    hours = ParseDecimal(offset.substr(0, colon));
    minutes = ParseDecimal(offset.substr(colon + 1));
  }
  const std::int64_t totalMinutes = static_cast<std::int64_t>(utc.wMinute) + minutes;
  const std::int64_t carry = FloorDiv(totalMinutes, kMinutesPerHour);
  const std::int64_t totalHours = static_cast<std::int64_t>(utc.wHour) + hours + carry;
  SYSTEMTIME shifted = utc;
  shifted.wMinute = static_cast<WORD>(totalMinutes - carry * kMinutesPerHour);
  shifted.wHour = static_cast<WORD>(totalHours - FloorDiv(totalHours, kHoursPerDay) * kHoursPerDay);
  return shifted;
}
