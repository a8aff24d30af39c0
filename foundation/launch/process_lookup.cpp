/*
 * Walks a snapshot of the running processes and compares upper-case copies of the file names.
 */
#include "foundation/launch/process_lookup.h"

#include <string>

#include <tlhelp32.h>

#include "foundation/handles/unique_handle.h"

namespace {

std::u16string Upper(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) c = towupper(c);
  return upper;
}

}  // namespace

DWORD FindProcessId(std::u16string_view name) {
  const foundation::UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS | TH32CS_SNAPNOHEAPS, 0));
  if (!snapshot) return 0;
  const std::u16string wanted = Upper(name);
  PROCESSENTRY32 entry{};
  // Process32First fails unless the size is set beforehand.
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
    // The length is bounded by the field, so a name that fills it is not read past its end.
    const std::u16string_view exe(entry.szExeFile, wcsnlen(entry.szExeFile, MAX_PATH));
    if (Upper(exe) == wanted) return entry.th32ProcessID;
  }
  return 0;
}
