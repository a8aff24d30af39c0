/*
 * Forwards each request to the links of the PIM program set in the settings, looked up anew on
 * every call, so a changed setting counts from the next request.
 */
#include "info/agenda/agenda_pim_road.h"

#include "engine/settings/program_settings.h"
#include "info/pim/pim_program_links.h"

namespace {

const PimProgramLinks& Links() {
  if (const PimProgramLinks* chosen = FindPimProgramLinks(Settings().pimType)) return *chosen;
  // Type 0 is the fallback and must have links, as the result is dereferenced directly.
  return *FindPimProgramLinks(0);
}

}  // namespace

void OpenAgendaAppointment(std::int32_t oid, double date) { Links().openAppointment(oid, date); }

void OpenAgendaTask(std::int32_t oid) { Links().openTask(oid); }

void NewAgendaAppointment(double start) { Links().newAppointment(&start); }

void NewAgendaTask(double date) { Links().newTask(&date); }
