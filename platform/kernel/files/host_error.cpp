/*
 * Turns the errno of a failed host call into the platform's error code, either as a value or
 * stored as the thread's last error.
 */
#include "kernel/files/host_error.h"

#include <cerrno>

#include "ce/errors.h"

namespace ce {

DWORD ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP:
    case EBADF:
      return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBUSY: return ERROR_BUSY;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EFBIG: return ERROR_DISK_FULL;
    // Codes without a case of their own still yield an error, so a failure is not reported as
    // success.
    default: return ERROR_ACCESS_DENIED;
  }
}

// Call this straight after the failed host call: it reads errno, which another library call in
// between could overwrite.
BOOL FailFromErrno() {
  SetLastError(ErrorFromErrno(errno));
  return FALSE;
}

}  // namespace ce
