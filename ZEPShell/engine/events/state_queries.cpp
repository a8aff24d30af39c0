/*
 * Answers questions about notifications, reminders, calls and alarms by reading the registry
 * afresh on every call; the functions share no state. A key that does not open or a value that
 * cannot be read gives the same answer as an absent state.
 */
#include "engine/events/state_queries.h"

#include <cstdint>
#include <cstring>

#include "foundation/handles/unique_handle.h"

namespace {

inline constexpr DWORD kCallInProgress = 0x20000000;

// The size of the value; 0 when the key or the value is missing.
DWORD ValueSize(HKEY root, LPCWSTR key, LPCWSTR value) {
  const foundation::UniqueKey opened = foundation::OpenKey(root, key);
  if (!opened) return 0;
  DWORD size = 0;
  // With a null data pointer the query returns just the size, so a value that exists but holds no
  // bytes also gives 0.
  if (RegQueryValueEx(opened.get(), value, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return 0;
  return size;
}

}  // namespace

bool HasActiveNotification() {
  return ValueSize(HKEY_LOCAL_MACHINE, u"System\\State\\Shell\\Notifications\\Active", u"CLSID") != 0;
}

bool HasActiveReminder() { return ValueSize(HKEY_CURRENT_USER, u"system\\State\\Shell\\Reminders", u"Active") != 0; }

bool IsPhoneCallActive() {
  const foundation::UniqueKey key = foundation::OpenKey(HKEY_LOCAL_MACHINE, u"System\\State\\Phone");
  if (!key) return false;
  BYTE data[8] = {};
  DWORD size = sizeof data;
  // A value longer than the 8-byte buffer fails with ERROR_MORE_DATA and counts as no call.
  if (RegQueryValueEx(key.get(), u"Status", nullptr, nullptr, data, &size) != ERROR_SUCCESS || size == 0) return false;
  std::uint32_t status = 0;
  std::memcpy(&status, data, size < sizeof status ? size : sizeof status);
  return (status & kCallInProgress) != 0;
}

void GetNextAlarm(SYSTEMTIME& out) {
  out = SYSTEMTIME{};
  const foundation::UniqueKey key = foundation::OpenKey(HKEY_CURRENT_USER, u"System\\State\\Shell\\Alarms");
  if (!key) return;
  FILETIME next{};
  DWORD size = sizeof next;
  if (RegQueryValueEx(key.get(), u"Next", nullptr, nullptr, reinterpret_cast<BYTE*>(&next), &size) != ERROR_SUCCESS ||
      size != sizeof next)
    return;
  // A zero FILETIME would convert to a valid date in 1601, so it is caught before the conversion.
  if (next.dwLowDateTime == 0 && next.dwHighDateTime == 0) return;
  if (!FileTimeToSystemTime(&next, &out)) out = SYSTEMTIME{};
}
