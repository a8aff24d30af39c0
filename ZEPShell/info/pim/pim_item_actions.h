// Pocket Outlook items by OID: looking them up, opening them in their program, creating new ones
// in their editor, completing tasks, and contacts' names and pictures. Each does nothing and
// answers false, empty or null without a logon or when the lookup fails.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

bool PimItemExists(std::int32_t oid);

void PimDisplayAppointment(std::int32_t oid);
void PimDisplayTask(std::int32_t oid);
void PimDisplayContact(std::int32_t oid);

// Completes and saves the task; Pocket Outlook's change notification then drops it from the
// caches.
void PimMarkTaskComplete(std::int32_t oid);

// Opens the appointment editor on a new appointment. With a start, it runs from the next full
// hour after it for one hour, and that hour is written back to *start.
void PimNewAppointment(double* start);
// Opens the task editor on a new task; with a date, starting and due on its day.
void PimNewTask(const double* date);

// The date value as the application's OLE date.
bool PimSystemTimeToVariant(double date, double* out);

// The name the contact is filed under.
std::u16string PimGetItemName(std::int32_t oid);
// The contact's picture as a 16-bit bitmap of its size, which the caller owns; null when it has
// none.
HBITMAP PimLoadContactPicture(std::int32_t oid);
