// The process list: one entry per running process but the kernel's, with the heap memory each
// uses, largest first, and the size text its row shows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace processes {

struct ProcessEntry {
  std::u16string fileName;  // as the process snapshot gives it
  double heapBytes = 0;     // all blocks of all heaps of the process
  DWORD processId = 0;
};

// The sum of the block sizes over all heaps of the process; 0 when no heap snapshot can be taken.
// Added in 64 bits: one process alone may show nearly 4 GB.
std::uint64_t GetProcessHeapBytes(DWORD processId);

// Where the list takes each process's heap figure from (GetProcessHeapBytes on the device).
using HeapBytesSource = std::function<std::uint64_t(DWORD processId)>;

// The processes of one snapshot with their heap figures, sorted; nullopt when no snapshot can be
// taken.
std::optional<std::vector<ProcessEntry>> ReadProcessList(const HeapBytesSource& heapBytes);

// Largest heap first; equal sizes keep their order.
void SortByHeap(std::vector<ProcessEntry>& entries);

// "%.01f MB" from 1000 KB up, else "%0.1f KB".
std::u16string SizeText(double heapBytes);

}  // namespace processes
