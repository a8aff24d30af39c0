/*
 * Carries out file operations as host calls on the one descriptor the object owns. The position is
 * not kept in the object: Read, Write and Seek move the descriptor's offset, and TruncateHere
 * takes that offset as the new length. RequireWrite guards the operations that change the file,
 * and Flush as well, while Read tests GENERIC_READ itself. Seek, Size and GetTimes need no
 * particular access.
 */
#include "kernel/files/file_object.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "ce/errors.h"
#include "ce/files.h"
#include "kernel/files/file_metadata.h"
#include "kernel/files/host_error.h"

namespace ce {

bool FileObject::Read(void* buffer, DWORD size, DWORD& done) {
  done = 0;
  if (!(access_ & GENERIC_READ)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  auto* out = static_cast<unsigned char*>(buffer);
  // The host may return fewer bytes than asked, so reading goes on until the request is filled or
  // the file ends. After an error, `done` still holds what had arrived.
  while (done < size) {
    const ssize_t n = ::read(fd_.get(), out + done, size - done);
    if (n < 0) {
      // A signal interrupted the call before any data moved; the same range is tried again.
      if (errno == EINTR) continue;
      return FailFromErrno();
    }
    if (n == 0) break;  // end of file: success with fewer bytes
    done += static_cast<DWORD>(n);
  }
  return true;
}

bool FileObject::Write(const void* data, DWORD size, DWORD& done) {
  done = 0;
  if (!RequireWrite()) return false;
  const auto* in = static_cast<const unsigned char*>(data);
  // A short write continues from the first unwritten byte: 100 bytes with 60 accepted leaves 40
  // for the next pass.
  while (done < size) {
    const ssize_t n = ::write(fd_.get(), in + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FailFromErrno();
    }
    done += static_cast<DWORD>(n);
  }
  return true;
}

std::optional<std::uint64_t> FileObject::Seek(std::int64_t distance, DWORD move_method) {
  std::int64_t base = 0;
  switch (move_method) {
    case FILE_BEGIN:
      break;
    case FILE_CURRENT:
      base = ::lseek(fd_.get(), 0, SEEK_CUR);
      break;
    case FILE_END: {
      struct stat info{};
      // The size comes from fstat, not from seeking to the end, so the offset stays put until the
      // target has been checked.
      base = ::fstat(fd_.get(), &info) == 0 ? info.st_size : -1;
      break;
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return std::nullopt;
  }
  if (base < 0) {
    FailFromErrno();
    return std::nullopt;
  }
  // The upper bound is tested by subtraction because adding first could overflow. From base 100, a
  // distance of -101 would land at -1 and is refused with the position unchanged.
  if ((distance < 0 && base + distance < 0) ||
      (distance > 0 && base > std::numeric_limits<std::int64_t>::max() - distance)) {
    SetLastError(distance < 0 ? ERROR_NEGATIVE_SEEK : ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  // A target past the end is allowed and does not grow the file by itself.
  const off_t position = ::lseek(fd_.get(), base + distance, SEEK_SET);
  if (position < 0) {
    FailFromErrno();
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(position);
}

std::optional<std::uint64_t> FileObject::Size() const {
  struct stat info{};
  if (::fstat(fd_.get(), &info) != 0) {
    FailFromErrno();
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(info.st_size);
}

bool FileObject::TruncateHere() {
  if (!RequireWrite()) return false;
  const off_t position = ::lseek(fd_.get(), 0, SEEK_CUR);
  // This can lengthen a file too: with the offset at 100 in a 40-byte file, the host adds 60 zero
  // bytes.
  if (position < 0 || ::ftruncate(fd_.get(), position) != 0) return FailFromErrno();
  return true;
}

bool FileObject::Flush() {
  if (!RequireWrite()) return false;
  if (::fsync(fd_.get()) != 0) return FailFromErrno();
  return true;
}

bool FileObject::GetTimes(FILETIME* creation, FILETIME* last_access, FILETIME* last_write) const {
  const auto facts = ReadFileFacts(fd_.get());
  if (!facts) return FailFromErrno();
  if (creation) *creation = facts->created;
  if (last_access) *last_access = facts->accessed;
  if (last_write) *last_write = facts->written;
  return true;
}

bool FileObject::SetTimes(const FILETIME* creation, const FILETIME* last_access,
                          const FILETIME* last_write) {
  if (!RequireWrite()) return false;
  if (creation && !StoreCreationTime(fd_.get(), *creation)) return FailFromErrno();
  if (last_access || last_write) {
    // UTIME_OMIT leaves a time whose pointer is null as it is. A converted time cannot be mistaken
    // for it, since its nanoseconds stay below one billion.
    timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    if (last_access) times[0] = TimespecFromFileTime(*last_access);
    if (last_write) times[1] = TimespecFromFileTime(*last_write);
    if (::futimens(fd_.get(), times) != 0) return FailFromErrno();
  }
  return true;
}

bool FileObject::RequireWrite() const {
  if (access_ & GENERIC_WRITE) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

}  // namespace ce
