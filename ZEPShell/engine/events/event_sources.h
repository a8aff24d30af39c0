// The registry values the hub watches for each kind of event, as a table.
#pragma once

#include <span>

#include <windows.h>

#include "engine/shell/system_event_kind.h"

struct WatchedValue {
  bool localMachine;  // HKEY_LOCAL_MACHINE, else HKEY_CURRENT_USER
  const char16_t* key;
  const char16_t* value;
  SystemEventKind notifies;  // the kind a change of this value dispatches
};

// The values watched while `kind` has listeners, in the order they are registered (the local
// machine's first where both roots are watched); empty for kinds without a registry source.
std::span<const WatchedValue> WatchedValuesOf(int kind);

inline HKEY RootOf(const WatchedValue& watched) {
  return watched.localMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}
