// What the services tests share: registering the test library's services as setup does, and
// reading what the test service recorded under HKEY_LOCAL_MACHINE "Test\TST".
#pragma once

#include <string>

#include "windows.h"

namespace services_test {

inline void SetString(HKEY key, const char16_t* name, const std::u16string& value) {
  RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
}

inline void SetDword(HKEY key, const char16_t* name, DWORD value) {
  RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// Registers a service, as setup does: started at boot unless `at_boot` is false (only
// ActivateService starts it then); false when its key cannot be made.
inline bool RegisterService(const std::u16string& name, const std::u16string& dll, const std::u16string& prefix,
                            DWORD context, bool at_boot = true) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, (u"Services\\" + name).c_str(), 0, nullptr, 0, 0, nullptr, &key,
                     &disposition) != ERROR_SUCCESS)
    return false;
  SetString(key, u"Dll", dll);
  SetDword(key, u"Index", 0);
  SetString(key, u"Prefix", prefix);
  SetDword(key, u"Context", context);
  SetDword(key, u"Keep", 1);
  if (at_boot) SetDword(key, u"Order", 1);
  RegCloseKey(key);
  return true;
}

// What the test service recorded; 0xFFFFFFFF when it recorded nothing under that name.
inline DWORD Recorded(const char16_t* name) {
  HKEY key = nullptr;
  DWORD value = 0xFFFFFFFF;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Test\\TST", 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
  DWORD size = sizeof value;
  DWORD type = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS) {
    value = 0xFFFFFFFF;
  }
  RegCloseKey(key);
  return value;
}

}  // namespace services_test
