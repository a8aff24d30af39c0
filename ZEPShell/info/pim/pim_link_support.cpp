/*
 * Turns dates, OIDs and registry values into the pieces that command lines for other PIM programs
 * are made of, and starts the finished line. The helpers keep no state; PimDisplayItem is the way
 * back to Pocket Outlook's own view.
 */
#include "info/pim/pim_link_support.h"

#include <cmath>

#include "foundation/dates/date_value.h"
#include "foundation/files/file_system.h"
#include "foundation/launch/program_launch.h"
#include "foundation/registry/registry.h"
#include "info/pim/pim_item_actions.h"
#include "info/pim/pim_records.h"

namespace {

// FILETIME counts 100-nanosecond intervals.
inline constexpr std::uint64_t kTicksPerMinute = 600'000'000;

}  // namespace

std::u16string ReadProgramPath(HKEY root, LPCWSTR key, LPCWSTR value) {
  CRegistry registry;
  registry.root = root;
  std::u16string path;
  if (registry.Open(key)) registry.ReadString(value, path);
  return path;
}

bool ProgramInstalled(const std::u16string& path) { return !path.empty() && FileExists(path); }

std::u16string QuotedProgram(std::u16string_view path) { return u"\"" + std::u16string(path) + u"\""; }

// The digits and the minus sign are ASCII, so widening them one by one is enough. 0xC0000001 gives
// "-1073741823".
std::u16string SignedDecimal(std::int32_t number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

std::int32_t MinuteCount(double date) {
  SYSTEMTIME fields{};
  DecodeDateTime(date, fields);
  FILETIME stamp{};
  if (!SystemTimeToFileTime(&fields, &stamp)) return 0;
  // Joins the two halves to one 64-bit count. 1,500,000,000 ticks are 150 seconds and give 2,
  // since the division drops the part minute.
  const std::uint64_t ticks = (static_cast<std::uint64_t>(stamp.dwHighDateTime) << 32) | stamp.dwLowDateTime;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks / kTicksPerMinute));
}

double NextFullHour(double date) {
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  DecodeTime(date, hour, minute, second, millisecond);
  // A time right on the hour moves on too: 100.5 (12:00) gives 100 + 13/24, which is 13:00.
  return std::trunc(date) + (hour + 1) / 24.0;
}

void StartCommandLine(const std::u16string& commandLine) { RunProgram(commandLine, u"", -1); }

void PimDisplayItem(std::int32_t oid) {
  if (OidKind(oid) == PimOidKind::kTask)
    PimDisplayTask(oid);
  else
    PimDisplayAppointment(oid);
}
