// An open registry key, closed with its owner.
#pragma once

#include <utility>

#include "ce/registry.h"

namespace ce::phone {

// Owns one handle and can be moved but not copied: declaring the move operations removes the
// implicit copies, so two owners never close the same handle.
class RegistryKey {
 public:
  RegistryKey() = default;
  explicit RegistryKey(HKEY key) : key_(key) {}
  ~RegistryKey() {
    if (key_) RegCloseKey(key_);
  }
  RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  // The key held before goes to `other` and is closed when `other` is destroyed.
  RegistryKey& operator=(RegistryKey&& other) noexcept {
    std::swap(key_, other.key_);
    return *this;
  }
  static RegistryKey Open(HKEY root, LPCWSTR path) {
    HKEY key = nullptr;
    // A failed open gives an empty object, so callers test it before using get().
    return RegistryKey(RegOpenKeyEx(root, path, 0, 0, &key) == ERROR_SUCCESS ? key : nullptr);
  }
  static RegistryKey Create(HKEY root, LPCWSTR path) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    return RegistryKey(RegCreateKeyEx(root, path, 0, nullptr, 0, 0, nullptr, &key, &disposition) == ERROR_SUCCESS
                           ? key
                           : nullptr);
  }
  HKEY get() const { return key_; }
  explicit operator bool() const { return key_ != nullptr; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace ce::phone
