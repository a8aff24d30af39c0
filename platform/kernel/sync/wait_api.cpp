/*
 * Resolves handles to Waitable objects, holds references to them, and passes them to the wait loop
 * shared by both calls; waiting on one handle is the same path with a count of one.
 */
#include <array>
#include <memory>

#include "ce/errors.h"
#include "ce/sync.h"
#include "kernel/sync/waitable.h"

extern "C" DWORD WaitForSingleObject(HANDLE object, DWORD timeout_ms) {
  return WaitForMultipleObjects(1, &object, FALSE, timeout_ms);
}

extern "C" DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL wait_all,
                                        DWORD timeout_ms) {
  if (count == 0 || count > ce::kMaxWaitObjects || !objects) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  // The handles may be closed by another thread during the wait; the references keep the objects.
  std::array<std::shared_ptr<ce::Waitable>, ce::kMaxWaitObjects> held;
  std::array<ce::Waitable*, ce::kMaxWaitObjects> waitables{};
  for (DWORD i = 0; i < count; ++i) {
    held[i] = ce::LookupHandleAs<ce::Waitable>(objects[i]);
    // A single handle that does not resolve to a Waitable fails the whole call before the wait
    // starts, so no object has been acquired yet.
    if (!held[i]) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    waitables[i] = held[i].get();
  }
  return ce::WaitForWaitables(std::span(waitables.data(), count), wait_all != FALSE, timeout_ms);
}
