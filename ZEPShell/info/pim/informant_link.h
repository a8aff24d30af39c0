// Pocket Informant, driven through the functions of its tools library "PITools.dll", whose path
// is the string "PIToolsLoc" under HKEY_CURRENT_USER "Software\WebIS\PocketInformant" (the
// library's name alone when that is empty). The library is loaded for each call and freed after
// it. Without the library, one of its functions, or Pocket Outlook's date conversion, each
// operation does what Pocket Outlook does for it.
#pragma once

#include <cstdint>

#include <windows.h>

#include "foundation/handles/unique_handle.h"

// The four functions the links call, by their export names. Their results mean nothing to us.
using InformantDisplayAppointmentFn = int (*)(std::int32_t oid, double date, int, int, int);
using InformantDisplayTaskFn = int (*)(std::int32_t oid, int, int, int);
using InformantCreateAppointmentFn = int (*)(double start, int minutes, const WCHAR* text, int, int);
using InformantCreateTaskFn = int (*)(double date, const WCHAR* text, int, int);
inline constexpr char16_t kInformantDisplayAppointment[] = u"D_Appt";
inline constexpr char16_t kInformantDisplayTask[] = u"D_Task";
inline constexpr char16_t kInformantCreateAppointment[] = u"C_Appt";
inline constexpr char16_t kInformantCreateTask[] = u"C_Task";

// The loaded tools library; empty when it cannot be loaded.
foundation::UniqueModule LoadInformantTools();

// Shows the appointment on the date (the agenda's chosen day, or today at midnight).
void InformantDisplayAppointment(std::int32_t oid, double date);
void InformantDisplayTask(std::int32_t oid);
// A new one-hour appointment from the next full hour after *start (or after now); *start is
// left as it was.
void InformantNewAppointment(double* start);
// A new task for *date with its time of day (or now).
void InformantNewTask(double* date);
