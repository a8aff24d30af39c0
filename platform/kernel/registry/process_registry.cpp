/*
 * Maps registry handles to key ids and opens the process's one store on first use.
 */
#include "kernel/registry/process_registry.h"

#include "kernel/device/device_root.h"

namespace ce::registry {
namespace {

constexpr ULONG_PTR kFirstRootValue = 0x80000000u;

}  // namespace

bool IsPredefinedRoot(HKEY key) {
  const auto value = reinterpret_cast<ULONG_PTR>(key);
  return value >= kFirstRootValue && value < kFirstRootValue + kRootCount;
}

std::optional<KeyId> ResolveKey(HKEY key) {
  if (IsPredefinedRoot(key))
    return kFirstRootId + static_cast<KeyId>(reinterpret_cast<ULONG_PTR>(key) - kFirstRootValue);
  if (auto object = LookupHandleAs<RegistryKey>(key)) return object->id();
  return std::nullopt;
}

ProcessStore& ProcessStore::Instance() {
  static auto* instance = new ProcessStore;  // used by notification threads until the very end
  return *instance;
}

// Takes no lock itself: the caller must hold mutex() during the call and while using the store.
Store* ProcessStore::Acquire() {
  if (!store_) {
    db_ = Database::Open(DeviceRoot() / "registry.db");
    if (!db_) return nullptr;
    store_.emplace(*db_);
  }
  return &*store_;
}

}  // namespace ce::registry
