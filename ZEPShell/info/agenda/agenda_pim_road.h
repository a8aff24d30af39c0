// Where the agenda sends its requests to open and to create appointments and tasks: to the PIM
// program the settings' "PIM Type" names, Pocket Outlook when it names none.
#pragma once

#include <cstdint>

// `date` is the day the agenda shows (at midnight).
void OpenAgendaAppointment(std::int32_t oid, double date);
void OpenAgendaTask(std::int32_t oid);
// The editor of a new appointment at the next full hour after `start`, or of a new task on `date`.
void NewAgendaAppointment(double start);
void NewAgendaTask(double date);
