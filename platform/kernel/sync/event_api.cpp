/*
 * Puts the platform's event calls on top of ce::Event: creation makes either a named event,
 * through the device's object table, or a private one, and set and reset share one handle lookup.
 */
#include <string_view>

#include "ce/errors.h"
#include "ce/sync.h"
#include "kernel/sync/event.h"
#include "kernel/sync/named_handle.h"

namespace {

struct EventSetup {
  bool manual_reset;
  bool initial_state;
};

bool CreateEventCell(void* cell, const std::filesystem::path&, const void* context) {
  const auto& setup = *static_cast<const EventSetup*>(context);
  auto& event = *static_cast<ce::EventCell*>(cell);
  event.signalled.store(setup.initial_state ? 1 : 0);
  event.manual_reset = setup.manual_reset ? 1 : 0;
  return true;
}

template <class Operation>
BOOL WithEvent(HANDLE handle, Operation operation) {
  const auto event = ce::LookupHandleAs<ce::Event>(handle);
  if (!event) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // `event` shares ownership, so the object outlives a close of its handle by another thread
  // during the call.
  operation(*event);
  return TRUE;
}

}  // namespace

extern "C" HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manual_reset, BOOL initial_state,
                              LPCWSTR name) {
  // An empty name counts as no name.
  if (name && *name) {
    const EventSetup setup{manual_reset != FALSE, initial_state != FALSE};
    return ce::InsertNamedHandle<ce::Event>(ce::OpenNamedObject(
        ce::NamedKind::kEvent, name, ce::HolderRole::kHandle, CreateEventCell, &setup));
  }
  // Clears an older ERROR_ALREADY_EXISTS, which a caller would otherwise take as news about this
  // event.
  SetLastError(ERROR_SUCCESS);
  return ce::InsertHandle(
      std::make_shared<ce::Event>(manual_reset != FALSE, initial_state != FALSE));
}

extern "C" BOOL SetEvent(HANDLE event) {
  return WithEvent(event, [](ce::Event& e) { e.Set(); });
}

extern "C" BOOL ResetEvent(HANDLE event) {
  return WithEvent(event, [](ce::Event& e) { e.Reset(); });
}
