// Agenda Fusion, started with command lines: its path is the string "AppLocation" under
// HKEY_LOCAL_MACHINE "Software\Developer One, Inc.\Agenda Fusion". Without the program each
// operation does what Pocket Outlook does for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The stored path, whether or not the file is there.
std::u16string AgendaFusionPath();

// Previews the item in Agenda Fusion.
void AgendaFusionOpenItem(std::int32_t oid);
// With a start, the appointment runs from the next full hour after it for one hour, and that
// hour is written back to *start.
void AgendaFusionNewAppointment(double* start);
// With a date, the task is for that day.
void AgendaFusionNewTask(double* date);

// The command lines of the program at `path`.
std::u16string AgendaFusionOpenCommand(std::u16string_view path, std::int32_t oid);
std::u16string AgendaFusionNewAppointmentCommand(std::u16string_view path, double* start);
std::u16string AgendaFusionNewTaskCommand(std::u16string_view path, const double* date);
