/*
 * Starts an outside program with a verb on its command line, reading its registry path anew for
 * each operation and turning to the matching Pocket Outlook function when ProgramInstalled rejects
 * that path.
 */
#include "info/pim/agenda_one_link.h"

#include <windows.h>

#include "info/pim/pim_item_actions.h"
#include "info/pim/pim_link_support.h"

namespace {

inline constexpr char16_t kKey[] = u"Software\\Developer One\\Agenda One";
inline constexpr char16_t kValue[] = u"InstallPath";

}  // namespace

std::u16string AgendaOnePath() { return ReadProgramPath(HKEY_CURRENT_USER, kKey, kValue); }

std::u16string AgendaOneOpenCommand(std::u16string_view path, std::int32_t oid) {
  return QuotedProgram(path) + u" open " + SignedDecimal(oid);
}

void AgendaOneOpenItem(std::int32_t oid) {
  const std::u16string path = AgendaOnePath();
  if (!ProgramInstalled(path)) return PimDisplayItem(oid);
  StartCommandLine(AgendaOneOpenCommand(path, oid));
}

void AgendaOneNewAppointment(double* start) {
  const std::u16string path = AgendaOnePath();
  // The return keeps both editors from opening: start goes to the fallback as it came, and the
  // command below does not carry it.
  if (!ProgramInstalled(path)) return PimNewAppointment(start);
  StartCommandLine(QuotedProgram(path) + u" new appointment");
}

void AgendaOneNewTask(double* date) {
  const std::u16string path = AgendaOnePath();
  if (!ProgramInstalled(path)) return PimNewTask(date);
  StartCommandLine(QuotedProgram(path) + u" new task");
}
