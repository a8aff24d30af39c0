#include "pim/store/process_pim_store.h"

#include "kernel/device/device_root.h"

namespace ce::pim {

ProcessPimStore& ProcessPimStore::Instance() {
  static auto* instance = new ProcessPimStore;  // used by notification threads until the very end
  return *instance;
}

PimDatabase* ProcessPimStore::Acquire() {
  if (!db_) db_ = PimDatabase::Open(DeviceRoot() / "pim.db");
  return db_.get();
}

void ProcessPimStore::Close() {
  std::lock_guard lock(mutex_);
  db_.reset();
}

}  // namespace ce::pim
