/*
 * Maps the number of the chosen PIM program to a row of four function pointers, so callers need no
 * branch per program. Small adapters bring functions with other parameters to the common
 * signatures.
 */
#include "info/pim/pim_program_links.h"

#include <array>

#include "info/pim/agenda_fusion_link.h"
#include "info/pim/agenda_one_link.h"
#include "info/pim/informant_link.h"
#include "info/pim/pim_item_actions.h"

namespace {

// PimNewTask takes a pointer to const, which does not fit the pointer type of the table.
void OutlookNewTask(double* date) { PimNewTask(date); }
void OutlookOpenAppointment(std::int32_t oid, double) { PimDisplayAppointment(oid); }
void AgendaFusionOpenAppointment(std::int32_t oid, double) { AgendaFusionOpenItem(oid); }
void AgendaOneOpenAppointment(std::int32_t oid, double) { AgendaOneOpenItem(oid); }

// The row's position is the program number, so the order must stay: 0 is Pocket Outlook and 3
// Agenda One.
constexpr std::array kPrograms = {
    PimProgramLinks{PimNewAppointment, OutlookNewTask, OutlookOpenAppointment, PimDisplayTask},
    PimProgramLinks{InformantNewAppointment, InformantNewTask, InformantDisplayAppointment, InformantDisplayTask},
    PimProgramLinks{AgendaFusionNewAppointment, AgendaFusionNewTask, AgendaFusionOpenAppointment, AgendaFusionOpenItem},
    PimProgramLinks{AgendaOneNewAppointment, AgendaOneNewTask, AgendaOneOpenAppointment, AgendaOneOpenItem},
};

}  // namespace

const PimProgramLinks* FindPimProgramLinks(int pimProgram) {
  if (pimProgram < 0 || pimProgram >= static_cast<int>(kPrograms.size())) return nullptr;
  // Points into the constant table, so the caller frees nothing.
  return &kPrograms[static_cast<std::size_t>(pimProgram)];
}
