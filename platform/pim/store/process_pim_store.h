// The process's one connection to the PIM store, opened on first use and guarded by a lock, so
// every object of the object model, on any thread, makes each call as one step. When a call
// changed items, the device hears of it once the lock is let go.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

#include "pim/store/pim_database.h"

namespace ce::pim {

class ProcessPimStore {
 public:
  static ProcessPimStore& Instance();
  // Null when the store cannot be opened or pim.db is no store (tried again on the next call).
  PimDatabase* Acquire();
  // Closes the connection (the next use opens it again): pim.db may be replaced meanwhile.
  void Close();
  std::mutex& mutex() { return mutex_; }

 private:
  std::mutex mutex_;
  std::unique_ptr<PimDatabase> db_;
};

// Called after a call of this process committed changes to the store's items: the device's
// watchers are woken and the broker's PIM values brought up to date.
void AfterPimStoreChange();

// Runs `operation` on the store under the process's lock; nothing when the store is unavailable.
template <class F>
auto WithPimStore(F&& operation) -> std::optional<std::invoke_result_t<F, PimDatabase&>> {
  auto& process = ProcessPimStore::Instance();
  std::optional<std::invoke_result_t<F, PimDatabase&>> result;
  bool changed = false;
  {
    std::lock_guard lock(process.mutex());
    PimDatabase* db = process.Acquire();
    if (!db) return std::nullopt;
    const auto before = db->ItemWrites();
    result.emplace(operation(*db));
    changed = db->ItemWrites() != before;
  }
  if (changed) AfterPimStoreChange();
  return result;
}

}  // namespace ce::pim
