// The agenda's days: 21 days of appointments and tasks from the day the last query ran, refilled
// on a worker thread when the day changes and patched at once by Pocket Outlook's item
// notifications, and one chosen day queried on the caller's thread. Readers get copies, so a
// reader never sees half a day-set.
#pragma once

#include <cstdint>
#include <vector>

#include <windows.h>

#include "info/pim/pim_records.h"

// With `checkDay`, starts the 21-day query when the day changed since the last one (one query at
// a time: a change during one runs it once more afterwards). Without, calls every listener.
void PimRefresh(bool checkDay);

// The first min(count, 21) days of the caches.
std::vector<AppointmentDay> PimCopyAppointmentDays(int count);
std::vector<TaskDay> PimCopyTaskDays(int count);

// 21 days of which only the first holds anything: the date's appointments (tasks). The store is
// read when the date differs from the one asked last; the pair of calls shares one query.
std::vector<AppointmentDay> PimGetAppointmentDays(const SYSTEMTIME& date);
std::vector<TaskDay> PimGetTaskDays(const SYSTEMTIME& date);

// One item notification (0x8100 to 0x8102, 0x8105 to 0x8107) of the item `oid`: the caches drop
// and re-read it, then every listener is called.
void PimOnItemNotification(std::int32_t oid, UINT message);

// Today's appointments that are still to come or under way; all-day ones when asked.
int PimTodayAppointmentCount(bool withAllDay);

// At logon and logoff. Stopping waits a bounded time for a running query; one still running
// after it calls no listener.
void StartPimQueries();
void StopPimQueries();
