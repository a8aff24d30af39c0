// DeleteFile, MoveFile and MoveFileEx.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "ce/errors.h"
#include "ce/files.h"
#include "kernel/core/unique_fd.h"
#include "kernel/files/file_metadata.h"
#include "kernel/files/host_error.h"
#include "kernel/files/host_name.h"
#include "kernel/files/host_replace.h"
#include "kernel/files/open_files.h"
#include "kernel/files/path_map.h"

namespace {

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

ce::FileIdentity IdentityOf(const struct stat& info) { return {info.st_dev, info.st_ino}; }

std::u16string_view LastName(std::u16string_view path) {
  while (!path.empty() && (path.back() == u'\\' || path.back() == u'/')) path.remove_suffix(1);
  const auto slash = path.find_last_of(u"\\/");
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

void SyncMove(const std::filesystem::path& source, const std::filesystem::path& target) {
  ce::SyncFolder(target.parent_path());
  if (source.parent_path() != target.parent_path()) ce::SyncFolder(source.parent_path());
}

// Renames the file `source` over the file `target`, which keeps its name on disk as written.
BOOL ReplaceFile(const std::filesystem::path& source, const struct stat& source_info,
                 const std::filesystem::path& target, const struct stat& target_info, DWORD flags) {
  if (S_ISDIR(source_info.st_mode) || !S_ISREG(target_info.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  const auto facts = ce::ReadFileFacts(target.c_str());
  if (facts && (facts->attributes & FILE_ATTRIBUTE_READONLY)) return Fail(ERROR_ACCESS_DENIED);
  if (ce::IsFileOpen(IdentityOf(target_info))) return Fail(ERROR_SHARING_VIOLATION);
  if (facts) {
    const ce::UniqueFd fd(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd) ce::StoreCreationTime(fd.get(), facts->created);
  }
  if (::rename(source.c_str(), target.c_str()) != 0) return ce::FailFromErrno();
  if (flags & MOVEFILE_WRITE_THROUGH) SyncMove(source, target);
  return TRUE;
}

}  // namespace

extern "C" BOOL DeleteFile(LPCWSTR file_name) {
  if (!file_name) return Fail(ERROR_INVALID_PARAMETER);
  const auto host = ce::MapDevicePath(file_name, ce::PathMapMode::kMustExist);
  if (!host) return FALSE;
  struct stat info{};
  if (::lstat(host->c_str(), &info) != 0) return ce::FailFromErrno();
  if (S_ISDIR(info.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  const auto facts = ce::ReadFileFacts(host->c_str());
  if (facts && (facts->attributes & FILE_ATTRIBUTE_READONLY)) return Fail(ERROR_ACCESS_DENIED);
  if (ce::IsFileOpen(IdentityOf(info))) return Fail(ERROR_SHARING_VIOLATION);
  if (::unlink(host->c_str()) != 0) return ce::FailFromErrno();
  return TRUE;
}

// Moves a file or a folder (with everything in it) to a name that does not exist yet; the entry
// keeps its creation time and attributes. Changing only the case of a name is a move too.
extern "C" BOOL MoveFile(LPCWSTR existing_file_name, LPCWSTR new_file_name) {
  return MoveFileEx(existing_file_name, new_file_name, 0);
}

// MOVEFILE_REPLACE_EXISTING puts a file in the place of another in one step: anyone opening the
// target finds the old file or the new one, never neither. The replaced name keeps its creation
// time, as the device's file system keeps it for a name re-created at once. A folder or a
// read-only file is never replaced. MOVEFILE_WRITE_THROUGH returns once the move is on disk.
extern "C" BOOL MoveFileEx(LPCWSTR existing_file_name, LPCWSTR new_file_name, DWORD flags) {
  if (flags & ~(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return Fail(ERROR_INVALID_PARAMETER);
  if (!existing_file_name || !new_file_name) return Fail(ERROR_INVALID_PARAMETER);
  const auto source = ce::MapDevicePath(existing_file_name, ce::PathMapMode::kMustExist);
  if (!source) return FALSE;
  auto target = ce::MapDevicePath(new_file_name, ce::PathMapMode::kParentMustExist);
  if (!target) return FALSE;
  struct stat source_info{};
  if (::lstat(source->c_str(), &source_info) != 0) return ce::FailFromErrno();
  if (ce::HostPathToDevicePath(*source) == u"\\") return Fail(ERROR_ACCESS_DENIED);
  if (!S_ISDIR(source_info.st_mode) && ce::IsFileOpen(IdentityOf(source_info))) {
    return Fail(ERROR_SHARING_VIOLATION);
  }

  struct stat target_info{};
  if (::lstat(target->c_str(), &target_info) == 0) {
    if (IdentityOf(target_info) != IdentityOf(source_info)) {
      if (!(flags & MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_ALREADY_EXISTS);
      return ReplaceFile(*source, source_info, *target, target_info, flags);
    }
    // The same entry under another case: rename it to the name as given.
    const auto given = ce::ToHostName(LastName(new_file_name));
    if (!given) return Fail(ERROR_INVALID_NAME);
    *target = target->parent_path() / *given;
    if (*target == *source) return TRUE;
    if (::rename(source->c_str(), target->c_str()) != 0) return ce::FailFromErrno();
    return TRUE;
  }
  if (::renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target->c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
    if (errno == EINVAL) return Fail(ERROR_ACCESS_DENIED);  // a folder into its own subtree
    return ce::FailFromErrno();
  }
  if (flags & MOVEFILE_WRITE_THROUGH) SyncMove(*source, *target);
  return TRUE;
}
