// Walks over the device's processes and over the blocks of one process's heaps, as the process
// list and the memory reclaim both take them from toolhelp snapshots.
#pragma once

#include <functional>

#include <windows.h>
#include <tlhelp32.h>

namespace processes {

// The device's kernel process: never listed, never walked.
inline constexpr char16_t kKernelProcess[] = u"nk.exe";

// Calls `visit` for each process of one snapshot without heaps, in the snapshot's order, but the
// kernel process; false when no snapshot can be taken.
bool ForEachProcess(const std::function<void(const PROCESSENTRY32&)>& visit);

// Calls `visit` for every block of every heap of the process, from one heap snapshot of it;
// false when no snapshot can be taken.
bool ForEachHeapBlock(DWORD processId, const std::function<void(const HEAPENTRY32&)>& visit);

}  // namespace processes
