// GetFileAttributes and SetFileAttributes. FILE_ATTRIBUTE_DIRECTORY comes from the host; the
// READONLY, HIDDEN, SYSTEM, ARCHIVE and TEMPORARY bits are the device's own (see file_metadata.h).
#include <sys/stat.h>

#include "ce/errors.h"
#include "ce/files.h"
#include "kernel/files/file_metadata.h"
#include "kernel/files/host_error.h"
#include "kernel/files/path_map.h"

extern "C" DWORD GetFileAttributes(LPCWSTR file_name) {
  if (!file_name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  const auto host = ce::MapDevicePath(file_name, ce::PathMapMode::kMustExist);
  if (!host) return INVALID_FILE_ATTRIBUTES;
  const auto facts = ce::ReadFileFacts(host->c_str());
  if (!facts) {
    ce::FailFromErrno();
    return INVALID_FILE_ATTRIBUTES;
  }
  return facts->attributes;
}

extern "C" BOOL SetFileAttributes(LPCWSTR file_name, DWORD attributes) {
  if (!file_name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto host = ce::MapDevicePath(file_name, ce::PathMapMode::kMustExist);
  if (!host) return FALSE;
  struct stat info{};
  if (::lstat(host->c_str(), &info) != 0) return ce::FailFromErrno();
  // A file the host made read-only becomes writable when the device clears READONLY.
  if (!(attributes & FILE_ATTRIBUTE_READONLY) && !(info.st_mode & S_IWUSR) &&
      ::chmod(host->c_str(), (info.st_mode & 07777) | S_IWUSR) != 0) {
    return ce::FailFromErrno();
  }
  if (!ce::StoreAttributesAt(host->c_str(), attributes)) return ce::FailFromErrno();
  return TRUE;
}
