/*
 * Frees memory in two independent steps, a broadcast to the windows and a compaction pass over the
 * heaps. The gain is not measured here: a caller reads the available memory before and after and
 * hands both figures to ReclaimedText.
 */
#include "memory_reclaim.h"

#include "process_walk.h"

namespace processes {
namespace {

constexpr UINT kHibernateTimeoutMs = 2000;
constexpr std::size_t kReclaimedTextCapacity = 64;

}  // namespace

void HibernateAllWindows() {
  DWORD_PTR result = 0;
  SendMessageTimeout(HWND_BROADCAST, WM_HIBERNATE, 0, 0, SMTO_ABORTIFHUNG, kHibernateTimeoutMs, &result);
}

void DefragmentMemory() {
  ForEachProcess([](const PROCESSENTRY32& process) {
    ForEachHeapBlock(process.th32ProcessID, [](const HEAPENTRY32& block) { HeapCompact(block.hHandle, 0); });
  });
}

DWORD AvailablePhysicalMemory() {
  MEMORYSTATUS status{};
  status.dwLength = sizeof(status);
  GlobalMemoryStatus(&status);
  return status.dwAvailPhys;
}

std::u16string ReclaimedText(DWORD availableBefore, DWORD availableAfter) {
  // Widened before subtracting, because DWORD arithmetic would wrap: 1000 before and 400 after
  // gives -600.
  const long long gained = static_cast<long long>(availableAfter) - static_cast<long long>(availableBefore);
  char16_t text[kReclaimedTextCapacity] = {};
  swprintf(text, kReclaimedTextCapacity, u"Reclaimed %lld bytes", gained);
  return text;
}

}  // namespace processes
