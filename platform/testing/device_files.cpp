/*
 * Reads and writes whole device files in one call each, closing the handle before the result is
 * returned.
 */
#include "testing/device_files.h"

#include "windows.h"

namespace ce::testing {

std::string ReadDeviceFile(const std::u16string& path) {
  const HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "(missing)";
  std::string content(4096, '\0');
  DWORD read = 0;
  ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr);
  CloseHandle(file);
  // Cuts the buffer to the bytes read; what lies past 4096 in a longer file is left out without
  // notice.
  content.resize(read);
  return content;
}

bool WriteDeviceFile(const std::u16string& path, const std::string& content) {
  const HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
  // A short write counts as a failure too.
  return ok && written == content.size();
}

}  // namespace ce::testing
