// The calling process's heap. Its memory is the C library's allocator; compacting it gives the
// free memory at its end and in its free chunks back to the system.
#pragma once

#include "ce/types.h"

inline constexpr DWORD HEAP_NO_SERIALIZE = 0x00000001;

extern "C" {
// A pseudo-handle for the caller's own heap.
HANDLE GetProcessHeap();
// Gives the heap's free memory back to the system and answers the free bytes the heap keeps (at
// least 1). Only the caller's own heap can be compacted: any other value, such as a block handle
// of a heap snapshot, is never dereferenced and answers 0 with ERROR_INVALID_HANDLE.
UINT HeapCompact(HANDLE heap, DWORD flags);
}
