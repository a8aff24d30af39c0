// The PIM program the user chose ("PIM Type": 0 Pocket Outlook, 1 Pocket Informant, 2 Agenda
// Fusion, 3 Agenda One) as the four operations that create and open its items. The callers choose
// the arguments: the script commands pass no date, the agenda the day it was held on.
#pragma once

#include <cstdint>

struct PimProgramLinks {
  void (*newAppointment)(double* start);
  void (*newTask)(double* date);
  // The date is the day the item is shown for; only Pocket Informant uses it.
  void (*openAppointment)(std::int32_t oid, double date);
  void (*openTask)(std::int32_t oid);
};

// The operations of the program; null for a value that names none.
const PimProgramLinks* FindPimProgramLinks(int pimProgram);
