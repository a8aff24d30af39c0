// CreateFile: files of the device's file system, or a device name handed to its handler.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "ce/errors.h"
#include "ce/files.h"
#include "kernel/files/device_names.h"
#include "kernel/files/file_metadata.h"
#include "kernel/files/file_object.h"
#include "kernel/files/host_error.h"
#include "kernel/files/path_map.h"

namespace {

// Failure here is INVALID_HANDLE_VALUE, not NULL as InsertHandle reports it.
HANDLE Fail(DWORD error) {
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

HANDLE FailFromErrno() {
  ce::FailFromErrno();
  return INVALID_HANDLE_VALUE;
}

bool MayCreate(DWORD disposition) {
  return disposition == CREATE_NEW || disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
}

bool Truncates(DWORD disposition) {
  return disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
}

std::u16string_view WithoutLeadingSeparators(std::u16string_view name) {
  while (!name.empty() && (name.front() == u'\\' || name.front() == u'/')) name.remove_prefix(1);
  return name;
}

}  // namespace

extern "C" HANDLE CreateFile(LPCWSTR file_name, DWORD access, DWORD share_mode,
                             LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD flags_and_attributes,
                             HANDLE) {
  if (!file_name) return Fail(ERROR_INVALID_PARAMETER);
  const std::u16string_view name(file_name);
  // Device names leave before the disposition is checked, so their handler receives it as the
  // caller gave it.
  if (ce::IsDeviceName(name)) {
    return ce::OpenDeviceName(ce::DeviceOpenRequest{WithoutLeadingSeparators(name), access,
                                                    share_mode, disposition,
                                                    flags_and_attributes});
  }
  if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  // After this check, CREATE_ALWAYS is the only disposition that can truncate without
  // GENERIC_WRITE.
  if (disposition == TRUNCATE_EXISTING && !(access & GENERIC_WRITE)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }

  // A call that may create the file needs only its folder to exist.
  const auto mode = MayCreate(disposition) ? ce::PathMapMode::kParentMustExist
                                           : ce::PathMapMode::kMustExist;
  const auto host = ce::MapDevicePath(name, mode);
  if (!host) return INVALID_HANDLE_VALUE;

  const bool writes = (access & GENERIC_WRITE) || Truncates(disposition);
  // O_NONBLOCK keeps the open from waiting on a FIFO; it is cleared once the file is known to be a
  // regular one.
  int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  flags |= (access & GENERIC_WRITE) ? ((access & GENERIC_READ) ? O_RDWR : O_WRONLY) : O_RDONLY;
  // CREATE_ALWAYS without GENERIC_WRITE still needs a writable descriptor for ftruncate. The file
  // object is given the access the caller asked for, not this wider one.
  if (!(access & GENERIC_WRITE) && Truncates(disposition)) flags = (flags & ~O_RDONLY) | O_RDWR;
  if (flags_and_attributes & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;

  // Open what is there, or create it exclusively; a file that appears or vanishes in between is
  // tried again, so "existed" is always true of the file that was opened.
  ce::UniqueFd fd;
  bool created = false;
  // With OPEN_ALWAYS, for example, open finds nothing, another process creates the file, the
  // exclusive create fails with EEXIST, and the next round opens it. CREATE_NEW skips the plain
  // open and never needs a second round.
  for (int attempt = 0; attempt < 4 && !fd; ++attempt) {
    if (disposition != CREATE_NEW) {
      fd.reset(::open(host->c_str(), flags));
      if (fd) break;
      if (errno != ENOENT || !MayCreate(disposition)) {
        if (errno == ELOOP) return Fail(ERROR_ACCESS_DENIED);  // a symbolic link appeared
        return FailFromErrno();
      }
    }
    fd.reset(::open(host->c_str(), flags | O_CREAT | O_EXCL, 0666));
    if (fd) {
      created = true;
      break;
    }
    if (errno != EEXIST) return FailFromErrno();
    if (disposition == CREATE_NEW) return Fail(ERROR_FILE_EXISTS);
  }
  // Reached when the file kept appearing and vanishing for all four rounds.
  if (!fd) return Fail(ERROR_SHARING_VIOLATION);

  struct stat info{};
  if (::fstat(fd.get(), &info) != 0) return FailFromErrno();
  if (!S_ISREG(info.st_mode)) return Fail(ERROR_ACCESS_DENIED);  // folders and host specials
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

  // Skipped for a new file, so a caller can create one with the read-only attribute and still
  // write to it through this handle.
  if (!created && writes) {
    const auto facts = ce::ReadFileFacts(fd.get());
    if (facts && (facts->attributes & FILE_ATTRIBUTE_READONLY)) return Fail(ERROR_ACCESS_DENIED);
  }

  // Claimed by device and inode, so different paths to one file share the same claim. This comes
  // before the truncation below, so a refused open leaves the contents as they were.
  auto claim = ce::OpenFileClaim::TryClaim(ce::FileIdentity{info.st_dev, info.st_ino},
                                           access & (GENERIC_READ | GENERIC_WRITE), share_mode);
  if (!claim.claimed()) return Fail(ERROR_SHARING_VIOLATION);

  // Flags and attributes arrive in one argument; the mask keeps only the bits that are stored.
  const DWORD attributes = flags_and_attributes & ce::kStoredAttributeMask;
  if (created) {
    // Best effort: a host without extended attributes still gets a working file.
    ce::StoreCreationTime(fd.get(), ce::CurrentFileTime());
    if (attributes) ce::StoreAttributes(fd.get(), attributes);
  } else if (Truncates(disposition)) {
    // Done here and not with O_TRUNC, which would empty the file before the read-only and sharing
    // checks.
    if (::ftruncate(fd.get(), 0) != 0) return FailFromErrno();
    // CREATE_ALWAYS replaces the old attributes, even with none; TRUNCATE_EXISTING keeps them.
    if (disposition == CREATE_ALWAYS) ce::StoreAttributes(fd.get(), attributes);
  }

  HANDLE handle = ce::InsertHandle(
      std::make_shared<ce::FileObject>(std::move(fd), std::move(claim), access));
  // The error code set by InsertHandle is left for the caller.
  if (!handle) return INVALID_HANDLE_VALUE;
  const bool reports_existing =
      !created && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
  // Set on success too: the handle alone does not tell the caller whether the file was already
  // there. OPEN_EXISTING reports ERROR_SUCCESS, since the file had to exist.
  SetLastError(reports_existing ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}
