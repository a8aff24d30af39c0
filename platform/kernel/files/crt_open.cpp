// _wfopen: the C runtime's open of a device path. The stream is the host's FILE; the layer only
// maps the path and gives a new file its creation time.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "ce/errors.h"
#include "ce/files.h"
#include "kernel/files/file_metadata.h"
#include "kernel/files/host_error.h"
#include "kernel/files/path_map.h"
#include "kernel/core/unique_fd.h"

namespace {

struct OpenMode {
  int flags = 0;
  char host_mode[4] = {};
};

// "r", "w" or "a", then any of "+", "b", "t" (text and binary are the same on the host).
std::optional<OpenMode> ParseMode(const WCHAR* mode) {
  if (!mode) return std::nullopt;
  OpenMode parsed;
  bool update = false;
  const char16_t kind = mode[0];
  // Scanning stops at the first character other than "+", "b" or "t" without failing: "rb+" opens
  // for update, while in "r,+" the plus is never reached.
  for (const WCHAR* c = mode + 1; *c; ++c) {
    if (*c == u'+') update = true;
    else if (*c != u'b' && *c != u't') break;
  }
  switch (kind) {
    case u'r': parsed.flags = update ? O_RDWR : O_RDONLY; break;
    case u'w': parsed.flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case u'a': parsed.flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: return std::nullopt;
  }
  // The array starts zeroed, so the string is terminated either way: "ab+" becomes "a+" and "wb"
  // becomes "w". fdopen does not truncate for "w", so that effect has to come from O_TRUNC in the
  // flags.
  parsed.host_mode[0] = kind == u'r' ? 'r' : kind == u'w' ? 'w' : 'a';
  parsed.host_mode[1] = update ? '+' : '\0';
  return parsed;
}

}  // namespace

extern "C" FILE* _wfopen(const WCHAR* file_name, const WCHAR* mode) {
  const auto parsed = ParseMode(mode);
  if (!file_name || !parsed) {
    errno = EINVAL;
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool creates = parsed->flags & O_CREAT;
  const auto host = ce::MapDevicePath(
      file_name, creates ? ce::PathMapMode::kParentMustExist : ce::PathMapMode::kMustExist);
  if (!host) {
    errno = ENOENT;
    return nullptr;
  }
  // Creation and truncation are left out here so that each open below adds just what it needs.
  // O_NOFOLLOW makes the open fail if the last component is a symbolic link.
  const int base = (parsed->flags & ~(O_CREAT | O_TRUNC)) | O_NOFOLLOW | O_CLOEXEC;
  bool created = false;
  // The first attempt never creates, which is how the function learns whether the file was already
  // there.
  ce::UniqueFd fd(::open(host->c_str(), base | (parsed->flags & O_TRUNC)));
  if (!fd && errno == ENOENT && creates) {
    // O_EXCL makes success proof that this call made the file, so `created` cannot be set for
    // somebody else's.
    fd.reset(::open(host->c_str(), base | O_CREAT | O_EXCL, 0666));
    created = static_cast<bool>(fd);
    // Another opener made the file between the two attempts; it is now opened as an existing one
    // and keeps its creation time.
    if (!fd && errno == EEXIST) fd.reset(::open(host->c_str(), base | (parsed->flags & O_TRUNC)));
  }
  if (!fd) {
    ce::FailFromErrno();
    return nullptr;
  }
  struct stat info{};
  if (::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  if (created) {
    ce::StoreCreationTime(fd.get(), ce::CurrentFileTime());
  } else if (parsed->flags & (O_WRONLY | O_RDWR)) {
    const auto facts = ce::ReadFileFacts(fd.get());
    if (facts && (facts->attributes & FILE_ATTRIBUTE_READONLY)) {
      errno = EACCES;
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
  }
  FILE* stream = ::fdopen(fd.get(), parsed->host_mode);
  if (!stream) return nullptr;
  // From here the stream owns the descriptor. On the earlier returns UniqueFd still holds it and
  // closes it.
  fd.release();
  return stream;
}
