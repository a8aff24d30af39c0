#include "ce/errors.h"
#include "ce/sync.h"
#include "kernel/sync/event.h"

extern "C" HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manual_reset, BOOL initial_state,
                              LPCWSTR) {
  SetLastError(ERROR_SUCCESS);
  return ce::InsertHandle(std::make_shared<ce::Event>(manual_reset != FALSE, initial_state != FALSE));
}

namespace {

template <class Operation>
BOOL WithEvent(HANDLE handle, Operation operation) {
  const auto event = ce::LookupHandleAs<ce::Event>(handle);
  if (!event) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  operation(*event);
  return TRUE;
}

}  // namespace

extern "C" BOOL SetEvent(HANDLE event) {
  return WithEvent(event, [](ce::Event& e) { e.Set(); });
}

extern "C" BOOL ResetEvent(HANDLE event) {
  return WithEvent(event, [](ce::Event& e) { e.Reset(); });
}
