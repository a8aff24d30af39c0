// Asking the device for memory back: every top-level window is told to hibernate (ZEPShell then
// unloads its inactive pages), and every heap block of every process is handed to the platform's
// heap compaction.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

namespace processes {

// WM_HIBERNATE to all top-level windows, sent and waited for, but never longer than about two
// seconds in all: a hung program holds up neither this program nor the other windows.
void HibernateAllWindows();

// The heap compaction over every block of every process but the kernel's; processes that give
// no heap snapshot are passed over.
void DefragmentMemory();

// The available physical memory now, in bytes.
DWORD AvailablePhysicalMemory();

// "Reclaimed N bytes" with N = after - before, negative when memory was used meanwhile.
std::u16string ReclaimedText(DWORD availableBefore, DWORD availableAfter);

}  // namespace processes
