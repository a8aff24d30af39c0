// The memory figures that meters and text show: one snapshot of the platform's memory status for
// the whole program, renewed at start and on the main window's 30-second tick (the event hub takes
// it before it tells the memory listeners), so every reader of one tick sees the same figures.
// Until the first snapshot every figure is 0. A snapshot is replaced whole: a reader on another
// thread sees the old one or the new one, never a mixture.
#pragma once

#include <windows.h>

// Clears the record, sets its length and fills it through GlobalMemoryStatus.
void TakeMemorySnapshot();

// Bytes, of the last snapshot.
DWORD GetTotalPhysMemory();
DWORD GetAvailPhysMemory();
