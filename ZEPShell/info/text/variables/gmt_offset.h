// The time of a GMT offset typed as hours, optionally ":" and minutes ("5:30", "-3:30" adds -3
// hours and +30 minutes). Minutes carry into the hours and borrow from them; the hour wraps into
// 0-23 and the date stays. Offsets of any size work: numbers saturate as they are read.
#pragma once

#include <string_view>

#include <windows.h>

SYSTEMTIME ShiftByGmtOffset(const SYSTEMTIME& utc, std::u16string_view offset);
