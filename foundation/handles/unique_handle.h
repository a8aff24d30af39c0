// Owning wrappers for the platform's handles: each closes its handle once, when it goes.
#pragma once

#include <utility>

#include <tlhelp32.h>
#include <windows.h>

namespace foundation {

// Traits give the handle type, its "no handle" value and how to close it.
template <class Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::Invalid(); }

  Handle release() { return std::exchange(handle_, Traits::Invalid()); }
  void reset(Handle handle = Traits::Invalid()) {
    if (*this) Traits::Close(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = Traits::Invalid();
};

struct KeyTraits {
  using Handle = HKEY;
  static HKEY Invalid() { return nullptr; }
  static void Close(HKEY key) { RegCloseKey(key); }
};

struct FindTraits {
  using Handle = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE find) { FindClose(find); }
};

struct SnapshotTraits {
  using Handle = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE snapshot) { CloseToolhelp32Snapshot(snapshot); }
};

struct ModuleTraits {
  using Handle = HMODULE;
  static HMODULE Invalid() { return nullptr; }
  static void Close(HMODULE module) { FreeLibrary(module); }
};

using UniqueKey = UniqueHandle<KeyTraits>;
using UniqueFind = UniqueHandle<FindTraits>;
using UniqueSnapshot = UniqueHandle<SnapshotTraits>;
using UniqueModule = UniqueHandle<ModuleTraits>;

// Opens an existing key below `base`; an empty wrapper when it does not open.
inline UniqueKey OpenKey(HKEY base, LPCWSTR path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(base, path, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return UniqueKey();
  return UniqueKey(key);
}

}  // namespace foundation
