// A stand-in for the volume service library under the prefix "KMX": Init and Deinit count
// themselves under HKEY_LOCAL_MACHINE "Test\KMX" ("Inits", "Deinits"), which tell a stop and a
// start again.
#include "windows.h"

namespace {

void Count(const char16_t* name) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Test\\KMX", 0, nullptr, 0, 0, nullptr, &key, &disposition) != ERROR_SUCCESS)
    return;
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS) value = 0;
  ++value;
  RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

}  // namespace

extern "C" DWORD_PTR KMX_Init(DWORD_PTR) {
  Count(u"Inits");
  return 1;
}

extern "C" BOOL KMX_Deinit(DWORD_PTR) {
  Count(u"Deinits");
  return TRUE;
}
