// Agenda One, started with command lines: its path is the string "InstallPath" under
// HKEY_CURRENT_USER "Software\Developer One\Agenda One" (not under HKEY_LOCAL_MACHINE). Without the
// program each operation does what Pocket Outlook does for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The stored path, whether or not the file is there.
std::u16string AgendaOnePath();

void AgendaOneOpenItem(std::int32_t oid);
// Agenda One takes no start or date: they reach only Pocket Outlook's editor.
void AgendaOneNewAppointment(double* start);
void AgendaOneNewTask(double* date);

// The command line that opens the item in the program at `path`.
std::u16string AgendaOneOpenCommand(std::u16string_view path, std::int32_t oid);
