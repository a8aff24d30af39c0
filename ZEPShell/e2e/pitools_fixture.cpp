// A stand-in for Pocket Informant's tools library, for the tests only (not in the package): each
// of its four functions writes its arguments to the device log under "pitools", a date as its
// value with six decimals and the text in quotes:
//   D_Appt oid=-1073741819 date=47000.000000 0 1 0
//   D_Task oid=-1073741819 0 1 0
//   C_Appt start=47000.625000 minutes=60 text="" 1 0
//   C_Task date=47000.604167 text="" 1 0
// Built as a device library whose functions have the types the desktop calls them with.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <type_traits>

#include "info/pim/informant_link.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"

namespace {

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* format, ...) {
  char line[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  ce::AppendDeviceLog("pitools", line);
}

std::string Text(const WCHAR* text) { return text ? ce::WideToUtf8(text) : std::string("(null)"); }

}  // namespace

extern "C" int D_Appt(std::int32_t oid, double date, int a, int b, int c) {
  Log("D_Appt oid=%d date=%.6f %d %d %d", oid, date, a, b, c);
  return 1;
}

extern "C" int D_Task(std::int32_t oid, int a, int b, int c) {
  Log("D_Task oid=%d %d %d %d", oid, a, b, c);
  return 1;
}

extern "C" int C_Appt(double start, int minutes, const WCHAR* text, int a, int b) {
  Log("C_Appt start=%.6f minutes=%d text=\"%s\" %d %d", start, minutes, Text(text).c_str(), a, b);
  return 1;
}

extern "C" int C_Task(double date, const WCHAR* text, int a, int b) {
  Log("C_Task date=%.6f text=\"%s\" %d %d", date, Text(text).c_str(), a, b);
  return 1;
}

// The desktop calls them through these types.
static_assert(std::is_same_v<decltype(&D_Appt), InformantDisplayAppointmentFn>);
static_assert(std::is_same_v<decltype(&D_Task), InformantDisplayTaskFn>);
static_assert(std::is_same_v<decltype(&C_Appt), InformantCreateAppointmentFn>);
static_assert(std::is_same_v<decltype(&C_Task), InformantCreateTaskFn>);
