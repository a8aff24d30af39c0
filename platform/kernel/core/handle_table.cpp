/*
 * Maps handle values to shared kernel objects under one mutex and counts how many handles each
 * object has, so the last close can be told from earlier ones. The free functions below share one
 * process-wide table and turn a full table or an unknown handle on close or duplicate into a
 * last-error code. A close runs in two steps: the entry goes away under the lock, then the object
 * is notified after the lock is released.
 */
#include "kernel/core/handle_table.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "ce/errors.h"

namespace ce {
namespace {

// Handles are multiples of 4 starting above the pseudo-handles, so a handle never equals NULL,
// INVALID_HANDLE_VALUE or GetCurrentProcess()'s value.
constexpr std::uintptr_t kFirstHandle = 0x100;
constexpr std::uintptr_t kHandleStep = 4;
constexpr std::size_t kMaxHandles = 1 << 20;

struct Entry {
  std::shared_ptr<KernelObject> object;
};

class HandleTable {
 public:
  HANDLE Insert(std::shared_ptr<KernelObject> object) {
    std::lock_guard lock(mutex_);
    if (entries_.size() >= kMaxHandles) return nullptr;
    std::uintptr_t value;
    // Closed values are reused newest first: after closing 0x100 and then 0x104, the next insert
    // returns 0x104.
    if (!free_.empty()) {
      value = free_.back();
      free_.pop_back();
    } else {
      value = next_;
      next_ += kHandleStep;
    }
    // Must come before the move below, which empties `object`. A duplicate inserts the same
    // pointer again, taking its count from 1 to 2.
    ++handle_counts_[object.get()];
    entries_.emplace(value, Entry{std::move(object)});
    return reinterpret_cast<HANDLE>(value);
  }

  std::shared_ptr<KernelObject> Lookup(HANDLE handle) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == entries_.end() ? nullptr : it->second.object;
  }

  // Returns the object when this was its last handle, so the caller can notify it outside the lock.
  bool Close(HANDLE handle, std::shared_ptr<KernelObject>& last) {
    std::lock_guard lock(mutex_);
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    auto it = entries_.find(value);
    if (it == entries_.end()) return false;
    // Held here so that the object outlives its entry and its address still finds the count.
    auto object = std::move(it->second.object);
    entries_.erase(it);
    free_.push_back(value);
    auto count = handle_counts_.find(object.get());
    if (--count->second == 0) {
      handle_counts_.erase(count);
      last = std::move(object);
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::uintptr_t, Entry> entries_;
  std::unordered_map<const KernelObject*, std::size_t> handle_counts_;
  std::vector<std::uintptr_t> free_;
  std::uintptr_t next_ = kFirstHandle;
};

HandleTable& Table() {
  static auto* table = new HandleTable;  // never destroyed: handles may be closed during exit
  return *table;
}

}  // namespace

HANDLE InsertHandle(std::shared_ptr<KernelObject> object) {
  if (!object) return nullptr;
  HANDLE handle = Table().Insert(std::move(object));
  if (!handle) SetLastError(ERROR_TOO_MANY_OPEN_FILES);
  return handle;
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) { return Table().Lookup(handle); }

HANDLE DuplicateHandleEntry(HANDLE handle) {
  auto object = LookupHandle(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return InsertHandle(std::move(object));
}

bool CloseHandleEntry(HANDLE handle) {
  std::shared_ptr<KernelObject> last;
  if (!Table().Close(handle, last)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  // The mutex is free by now, so the callback may use the table itself. The table's reference ends
  // when `last` goes out of scope.
  if (last) last->OnLastHandleClosed();
  return true;
}

}  // namespace ce
