// Questions about the shell's state values that the main window and the items ask; each answers
// false or zero when its key or value is missing.
#pragma once

#include <windows.h>

bool HasActiveNotification();
bool HasActiveReminder();
bool IsPhoneCallActive();
// The next alarm, all zeros when none is set.
void GetNextAlarm(SYSTEMTIME& out);
