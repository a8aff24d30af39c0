// The PIM summary the state broker keeps under HKEY_CURRENT_USER "System\State": task counts and
// the current and next appointment. Missing values read as 0, a zero time or an empty text.
#pragma once

#include <string>

#include <windows.h>

int PimOverdueTaskCount();
int PimActiveTaskCount();
int PimHighPriorityTaskCount();
// Due today, plus overdue when asked.
int PimDueTaskCount(bool withOverdue);

// Local times; always true.
bool PimNextApptStart(SYSTEMTIME* out);
bool PimNextApptEnd(SYSTEMTIME* out);
bool PimCurrentApptStart(SYSTEMTIME* out);
bool PimCurrentApptEnd(SYSTEMTIME* out);

// Without `keepPrefix`, a next appointment of tomorrow loses the broker's "Word: " before its
// subject.
std::u16string PimNextApptSubject(bool keepPrefix);
std::u16string PimNextApptLocation();
std::u16string PimCurrentApptSubject();
