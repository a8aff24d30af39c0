#include <malloc.h>

#include <algorithm>
#include <cstdint>

#include "ce/errors.h"
#include "ce/heap.h"

namespace {

// Below the first handle of the handle table and below every heap block address a snapshot
// reports, so no other handle value is ever taken for it.
const HANDLE kProcessHeap = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x44));

}  // namespace

extern "C" HANDLE GetProcessHeap() { return kProcessHeap; }

extern "C" UINT HeapCompact(HANDLE heap, DWORD) {
  if (heap != kProcessHeap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  ::malloc_trim(0);
  // An allocator that keeps no figures (a sanitizer's) still answers a size, as the call must.
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<UINT>(std::clamp<std::uint64_t>(info.fordblks, 1, 0xFFFFFFFF));
}
