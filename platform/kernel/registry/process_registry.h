// The process's side of the registry: its one connection to the device's database (opened on first
// use, guarded by a lock: registry calls are short and a second connection per thread bought no
// speed), and its key handles. An HKEY other than a predefined root is an entry of the process's
// handle table naming a key id.
#pragma once

#include <mutex>
#include <optional>

#include "ce/registry.h"
#include "kernel/core/handle_table.h"
#include "kernel/registry/change_signal.h"
#include "kernel/registry/store.h"

namespace ce::registry {

class RegistryKey final : public KernelObject {
 public:
  explicit RegistryKey(KeyId id) : id_(id) {}
  KeyId id() const { return id_; }

 private:
  const KeyId id_;
};

// The key id behind a handle: a predefined root or an open key of this process.
std::optional<KeyId> ResolveKey(HKEY key);
bool IsPredefinedRoot(HKEY key);

// Runs `operation` with the process's store under its lock; ERROR_REGISTRY_IO_FAILED when the
// database cannot be opened. When the operation wrote anything, the device's watchers are woken.
template <class F>
LONG WithStore(F&& operation);

class ProcessStore {
 public:
  static ProcessStore& Instance();
  // Null when the database cannot be opened (and again tried on the next call).
  Store* Acquire();
  std::mutex& mutex() { return mutex_; }

 private:
  std::mutex mutex_;
  std::unique_ptr<Database> db_;
  std::optional<Store> store_;
};

template <class F>
LONG WithStore(F&& operation) {
  auto& process = ProcessStore::Instance();
  std::lock_guard lock(process.mutex());
  Store* store = process.Acquire();
  if (!store) return ERROR_REGISTRY_IO_FAILED;
  const auto written_before = store->database().TotalChanges();
  const LONG result = operation(*store);
  if (store->database().TotalChanges() != written_before) SignalRegistryChange();
  return result;
}

}  // namespace ce::registry
