// GetDiskFreeSpaceEx: the space of the storage card that holds the device's folder, or else of the
// host file system that holds it.
#include <sys/stat.h>
#include <sys/statvfs.h>

#include "ce/errors.h"
#include "ce/files.h"
#include "kernel/files/host_error.h"
#include "kernel/files/path_map.h"
#include "kernel/files/storage_cards.h"

extern "C" BOOL GetDiskFreeSpaceEx(LPCWSTR directory_name, PULARGE_INTEGER free_to_caller,
                                   PULARGE_INTEGER total_bytes, PULARGE_INTEGER total_free) {
  // A null directory name asks about the device's root folder.
  const auto host = ce::MapDevicePath(directory_name ? directory_name : u"\\",
                                      ce::PathMapMode::kMustExist);
  if (!host) {
    // The argument names a folder, so a missing last component is reported as a missing path.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  struct stat info{};
  if (::stat(host->c_str(), &info) != 0) return ce::FailFromErrno();
  if (!S_ISDIR(info.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  // A card reports its own figures and the host is not asked; both free counts get the same value.
  if (const auto card = ce::CardSpaceOf(*host)) {
    if (free_to_caller) free_to_caller->QuadPart = card->free;
    if (total_bytes) total_bytes->QuadPart = card->total;
    if (total_free) total_free->QuadPart = card->free;
    return TRUE;
  }
  struct statvfs space{};
  if (::statvfs(host->c_str(), &space) != 0) return ce::FailFromErrno();
  // statvfs counts blocks in units of f_frsize; f_bsize stands in when that is zero. With a unit
  // of 4096, 1000 blocks give 4096000 bytes.
  const ULONGLONG unit = space.f_frsize ? space.f_frsize : space.f_bsize;
  // f_bavail leaves out blocks reserved for privileged users, which f_bfree below includes.
  if (free_to_caller) free_to_caller->QuadPart = unit * space.f_bavail;
  if (total_bytes) total_bytes->QuadPart = unit * space.f_blocks;
  if (total_free) total_free->QuadPart = unit * space.f_bfree;
  return TRUE;
}
