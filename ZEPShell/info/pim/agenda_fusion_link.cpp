/*
 * Turns each agenda operation into a command line for an outside program and starts it. Each
 * operation reads the program's path from the registry again, hands the work to the matching
 * Pocket Outlook function when the program is missing, and otherwise builds the line and passes it
 * to StartCommandLine. The builders start nothing themselves; they return text, and one of them
 * also moves *start.
 */
#include "info/pim/agenda_fusion_link.h"

#include <cmath>

#include <windows.h>

#include "info/pim/pim_item_actions.h"
#include "info/pim/pim_link_support.h"

namespace {

inline constexpr char16_t kKey[] = u"Software\\Developer One, Inc.\\Agenda Fusion";
inline constexpr char16_t kValue[] = u"AppLocation";

// " (first) (second)" in minute counts.
std::u16string MinutePair(double first, double second) {
  return u" (" + SignedDecimal(MinuteCount(first)) + u") (" + SignedDecimal(MinuteCount(second)) + u")";
}

}  // namespace

std::u16string AgendaFusionPath() { return ReadProgramPath(HKEY_LOCAL_MACHINE, kKey, kValue); }

std::u16string AgendaFusionOpenCommand(std::u16string_view path, std::int32_t oid) {
  return QuotedProgram(path) + u" [" + SignedDecimal(oid) + u"] dopreview";
}

std::u16string AgendaFusionNewAppointmentCommand(std::u16string_view path, double* start) {
  std::u16string line = QuotedProgram(path) + u" N_APPOINTMENT";
  // Dates count in days, so 1.0 / 24 is one hour: a *start of 14:20 becomes 15:00 and the pair
  // runs from 15:00 to 16:00.
  if (start) {
    *start = NextFullHour(*start);
    line += MinutePair(*start, *start + 1.0 / 24);
  }
  return line;
}

std::u16string AgendaFusionNewTaskCommand(std::u16string_view path, const double* date) {
  std::u16string line = QuotedProgram(path) + u" N_TASK";
  if (date) {
    // The time of day is dropped, so 14:20 gives that day's midnight as both values of the pair.
    const double day = std::trunc(*date);
    line += MinutePair(day, day);
  }
  return line;
}

void AgendaFusionOpenItem(std::int32_t oid) {
  const std::u16string path = AgendaFusionPath();
  if (!ProgramInstalled(path)) return PimDisplayItem(oid);
  StartCommandLine(AgendaFusionOpenCommand(path, oid));
}

void AgendaFusionNewAppointment(double* start) {
  const std::u16string path = AgendaFusionPath();
  if (!ProgramInstalled(path)) return PimNewAppointment(start);
  StartCommandLine(AgendaFusionNewAppointmentCommand(path, start));
}

void AgendaFusionNewTask(double* date) {
  const std::u16string path = AgendaFusionPath();
  if (!ProgramInstalled(path)) return PimNewTask(date);
  StartCommandLine(AgendaFusionNewTaskCommand(path, date));
}
