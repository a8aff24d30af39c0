// A key of HKEY_LOCAL_MACHINE opened (made when missing) for writing the device's state values,
// closed with the object.
#pragma once

#include "ce/registry.h"

namespace ce::shell {

class MachineKey {
 public:
  explicit MachineKey(const char16_t* path) {
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, 0, nullptr, &key_, nullptr) != ERROR_SUCCESS)
      key_ = nullptr;
  }
  ~MachineKey() {
    if (key_) RegCloseKey(key_);
  }
  MachineKey(const MachineKey&) = delete;
  MachineKey& operator=(const MachineKey&) = delete;

  bool Set(const char16_t* name, DWORD type, const void* data, DWORD size) const {
    return key_ && RegSetValueEx(key_, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
  }
  bool SetDword(const char16_t* name, DWORD value) const { return Set(name, REG_DWORD, &value, sizeof value); }
  // True when the value is gone afterwards (it may not have been there).
  bool Delete(const char16_t* name) const {
    if (!key_) return false;
    const LONG result = RegDeleteValue(key_, name);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
  }

 private:
  HKEY key_ = nullptr;
};

}  // namespace ce::shell
