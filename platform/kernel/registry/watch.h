// One registry watch of the broker: what it looks at, the condition on the new value, and what it
// last saw. The notifier compares what it reads after a change with what the watch last saw, so a
// write that leaves the value as it was notifies no one.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "ce/registry_broker.h"
#include "kernel/registry/store.h"

namespace ce::registry {

// The caller's NOTIFICATIONCONDITION, with its target text copied.
struct WatchCondition {
  REG_COMPARISONTYPE comparison = REG_CT_ANYCHANGE;
  DWORD target = 0;
  std::u16string target_text;
  DWORD mask = 0xFFFFFFFF;
};

struct WatchSpec {
  KeyId root = 0;
  std::u16string path;
  // No name: any change to the key's values.
  std::optional<std::u16string> value_name;
  REGISTRYNOTIFYCALLBACK callback = nullptr;
  DWORD_PTR user_data = 0;
  std::optional<WatchCondition> condition;
};

struct Watch {
  explicit Watch(WatchSpec watched) : spec(std::move(watched)) {}

  const WatchSpec spec;
  HREGNOTIFY handle = nullptr;
  // The value as last seen (for a key: its values in one block); nothing while missing.
  std::optional<StoredValue> last;
  std::atomic<bool> closed{false};
};

// What the watch looks at, as it stands now.
std::optional<StoredValue> ReadWatched(Store& store, const WatchSpec& spec);

// Whether a change to `value` (nothing: deleted) notifies under the condition.
bool ConditionHolds(const std::optional<WatchCondition>& condition,
                    const std::optional<StoredValue>& value);

}  // namespace ce::registry
