// CopyFile: the copy has the source's contents, attributes and last write time, and a creation
// time of its own when it is a new file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ce/errors.h"
#include "ce/files.h"
#include "kernel/files/file_metadata.h"
#include "kernel/files/host_error.h"
#include "kernel/files/open_files.h"
#include "kernel/files/path_map.h"
#include "kernel/core/unique_fd.h"

namespace {

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// On false, errno still holds the failed call's error for the caller to read at once. Interrupted
// calls are repeated.
bool CopyContents(int from, int to) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    // write may take less than asked: if 40000 of 65536 bytes go out, the next round writes the
    // other 25536 from offset 40000.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += w;
    }
  }
}

}  // namespace

extern "C" BOOL CopyFile(LPCWSTR existing_file_name, LPCWSTR new_file_name, BOOL fail_if_exists) {
  if (!existing_file_name || !new_file_name) return Fail(ERROR_INVALID_PARAMETER);
  const auto source_path = ce::MapDevicePath(existing_file_name, ce::PathMapMode::kMustExist);
  if (!source_path) return FALSE;
  const auto target_path = ce::MapDevicePath(new_file_name, ce::PathMapMode::kParentMustExist);
  if (!target_path) return FALSE;

  const ce::UniqueFd source(::open(source_path->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!source) return ce::FailFromErrno();
  struct stat source_info{};
  if (::fstat(source.get(), &source_info) != 0) return ce::FailFromErrno();
  if (!S_ISREG(source_info.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  // Read before the target is opened, so a failure here leaves the target untouched.
  const auto source_facts = ce::ReadFileFacts(source.get());
  if (!source_facts) return ce::FailFromErrno();

  bool created = true;
  // O_EXCL makes the host decide in one step whether the file is new; `created` later controls the
  // creation time and the cleanup.
  ce::UniqueFd target(::open(target_path->c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!target) {
    if (errno != EEXIST) return ce::FailFromErrno();
    if (fail_if_exists) return Fail(ERROR_FILE_EXISTS);
    created = false;
    // Opened without O_TRUNC, since the old contents must survive until the checks below have
    // passed. O_NONBLOCK keeps a FIFO at this path from stalling the open.
    target.reset(::open(target_path->c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!target) return ce::FailFromErrno();
    struct stat target_info{};
    if (::fstat(target.get(), &target_info) != 0) return ce::FailFromErrno();
    if (!S_ISREG(target_info.st_mode)) return Fail(ERROR_ACCESS_DENIED);
    // Compares device and inode, so two hard links to one file are caught as well; truncating the
    // target would empty the source before it was read.
    if (target_info.st_dev == source_info.st_dev && target_info.st_ino == source_info.st_ino) {
      return Fail(ERROR_SHARING_VIOLATION);  // a file copied onto itself
    }
    if (ce::IsFileOpen({target_info.st_dev, target_info.st_ino})) {
      return Fail(ERROR_SHARING_VIOLATION);
    }
    const auto target_facts = ce::ReadFileFacts(target.get());
    if (target_facts && (target_facts->attributes & FILE_ATTRIBUTE_READONLY)) {
      return Fail(ERROR_ACCESS_DENIED);
    }
    // The first step that changes an existing target.
    if (::ftruncate(target.get(), 0) != 0) return ce::FailFromErrno();
  }

  if (created) ce::StoreCreationTime(target.get(), ce::CurrentFileTime());
  if (!CopyContents(source.get(), target.get())) {
    // Saved before unlink, which may overwrite errno. Only a file made by this call is removed; an
    // existing target stays, with its old contents gone.
    const DWORD error = ce::ErrorFromErrno(errno);
    if (created) ::unlink(target_path->c_str());
    return Fail(error);
  }
  ce::StoreAttributes(target.get(), source_facts->attributes);
  // Set after the contents, because each write moves the modification time. The result is not
  // checked, so the copy succeeds even if the times cannot be set.
  const timespec times[2] = {source_info.st_atim, source_info.st_mtim};
  ::futimens(target.get(), times);
  return TRUE;
}
