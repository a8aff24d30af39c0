// CreateDirectory and RemoveDirectory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ce/errors.h"
#include "ce/files.h"
#include "kernel/files/file_metadata.h"
#include "kernel/files/host_error.h"
#include "kernel/files/path_map.h"
#include "kernel/core/unique_fd.h"

extern "C" BOOL CreateDirectory(LPCWSTR path_name, LPSECURITY_ATTRIBUTES) {
  if (!path_name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The last name may be missing, since it is about to be made. An existing one, the root
  // included, passes the mapping and is reported by mkdir as EEXIST.
  const auto host = ce::MapDevicePath(path_name, ce::PathMapMode::kParentMustExist);
  if (!host) return FALSE;
  if (::mkdir(host->c_str(), 0777) != 0) {
    if (errno == EEXIST) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    return ce::FailFromErrno();
  }
  const ce::UniqueFd folder(::open(host->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  // The creation time is an extra: if the folder cannot be opened, the call still succeeds,
  // because the folder exists by now.
  if (folder) ce::StoreCreationTime(folder.get(), ce::CurrentFileTime());
  return TRUE;
}

extern "C" BOOL RemoveDirectory(LPCWSTR path_name) {
  if (!path_name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto host = ce::MapDevicePath(path_name, ce::PathMapMode::kMustExist);
  if (!host) return FALSE;
  struct stat info{};
  if (::lstat(host->c_str(), &info) != 0) return ce::FailFromErrno();
  if (!S_ISDIR(info.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  // Checking the mapped path catches every spelling of the root, such as "\", "\." or "\Temp\..".
  if (ce::HostPathToDevicePath(*host) == u"\\") {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::rmdir(host->c_str()) != 0) {
    // POSIX lets rmdir report a folder with entries by either code. The general mapping would turn
    // EEXIST into ERROR_ALREADY_EXISTS, which makes no sense for a removal.
    if (errno == ENOTEMPTY || errno == EEXIST) {
      SetLastError(ERROR_DIR_NOT_EMPTY);
      return FALSE;
    }
    return ce::FailFromErrno();
  }
  return TRUE;
}
