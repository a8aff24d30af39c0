/*
 * The C entry points for creating and releasing mutexes, which turn handles and last-error codes
 * into calls on Mutex. A named mutex has its cell set up by a callback during the table lookup; an
 * unnamed one carries its own.
 */
#include "ce/errors.h"
#include "ce/sync.h"
#include "kernel/sync/mutex.h"
#include "kernel/sync/named_handle.h"

namespace {

bool CreateMutexCell(void* cell, const std::filesystem::path&, const void* context) {
  ce::InitMutexCell(*static_cast<ce::MutexCell*>(cell), *static_cast<const bool*>(context));
  return true;
}

}  // namespace

// For a name that exists the initial owner flag is ignored, as on the platform.
extern "C" HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initial_owner, LPCWSTR name) {
  const bool owned = initial_owner != FALSE;
  if (name && *name) {
    // The callback runs before OpenNamedObject returns, so passing the address of a local is
    // enough.
    return ce::InsertNamedHandle<ce::Mutex>(ce::OpenNamedObject(
        ce::NamedKind::kMutex, name, ce::HolderRole::kHandle, CreateMutexCell, &owned));
  }
  SetLastError(ERROR_SUCCESS);
  return ce::InsertHandle(std::make_shared<ce::Mutex>(owned));
}

extern "C" BOOL ReleaseMutex(HANDLE handle) {
  const auto mutex = ce::LookupHandleAs<ce::Mutex>(handle);
  if (!mutex) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!mutex->Release()) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  return TRUE;
}
