/*
 * Keeps one memory record behind a mutex, which the writer replaces and the getters copy single
 * figures from.
 */
#include "info/figures/memory_snapshot.h"

#include <mutex>

namespace {

struct Snapshot {
  std::mutex lock;
  MEMORYSTATUS record{};
};

Snapshot& TheSnapshot() {
  static Snapshot snapshot;
  return snapshot;
}

}  // namespace

void TakeMemorySnapshot() {
  MEMORYSTATUS fresh{};
  fresh.dwLength = sizeof fresh;
  // Filled locally before locking, so readers wait only for the copy.
  GlobalMemoryStatus(&fresh);
  Snapshot& snapshot = TheSnapshot();
  const std::lock_guard guard(snapshot.lock);
  snapshot.record = fresh;
}

DWORD GetTotalPhysMemory() {
  Snapshot& snapshot = TheSnapshot();
  // Each getter locks separately, so two calls can straddle a renewal.
  const std::lock_guard guard(snapshot.lock);
  return snapshot.record.dwTotalPhys;
}

DWORD GetAvailPhysMemory() {
  Snapshot& snapshot = TheSnapshot();
  const std::lock_guard guard(snapshot.lock);
  return snapshot.record.dwAvailPhys;
}
