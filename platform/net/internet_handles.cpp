/*
 * Maps handle values to shared objects in one process-wide table under a mutex. The free functions
 * wrap the table's methods and set the last error on failure; on success they leave it alone.
 */
#include "net/internet_handles.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "ce/errors.h"

namespace ce::net {
namespace {

constexpr std::uintptr_t kFirstHandle = 0xCC0000;
constexpr std::uintptr_t kHandleStep = 4;
// Limits the handles open at one time; closing one makes room again.
constexpr std::size_t kMaxHandles = 1 << 16;

class InternetHandleTable {
 public:
  HINTERNET Insert(std::shared_ptr<InternetObject> object) {
    std::lock_guard lock(mutex_);
    if (entries_.size() >= kMaxHandles) return nullptr;
    const auto value = next_;
    // Moves only forward, also after a removal: 0xCC0000 is followed by 0xCC0004, then 0xCC0008.
    next_ += kHandleStep;
    entries_.emplace(value, std::move(object));
    return reinterpret_cast<HINTERNET>(value);
  }

  // Returns a shared pointer copied under the lock, so the object outlives a Remove on another
  // thread while the caller still uses it.
  std::shared_ptr<InternetObject> Lookup(HINTERNET handle) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == entries_.end() ? nullptr : it->second;
  }

  // When two threads remove the same handle, one gets the object and the other null. The object is
  // handed out without being closed, and its destructor does not run under the table's lock.
  std::shared_ptr<InternetObject> Remove(HINTERNET handle) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == entries_.end()) return nullptr;
    auto object = std::move(it->second);
    entries_.erase(it);
    return object;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::uintptr_t, std::shared_ptr<InternetObject>> entries_;
  std::uintptr_t next_ = kFirstHandle;
};

InternetHandleTable& Table() {
  static auto* table = new InternetHandleTable;  // handles may still be closed during exit
  return *table;
}

}  // namespace

HINTERNET InsertInternetHandle(std::shared_ptr<InternetObject> object) {
  HINTERNET handle = Table().Insert(std::move(object));
  if (!handle) SetLastError(ERROR_INTERNET_OUT_OF_HANDLES);
  return handle;
}

std::shared_ptr<InternetObject> LookupInternetHandle(HINTERNET handle) {
  auto object = Table().Lookup(handle);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

std::shared_ptr<InternetObject> RemoveInternetHandle(HINTERNET handle) {
  auto object = Table().Remove(handle);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

void SetIncorrectHandleTypeError() { SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE); }

}  // namespace ce::net
