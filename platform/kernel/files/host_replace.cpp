/*
 * Writes the new content to a temporary file in the same folder, syncs it, renames it over the
 * target and then syncs the folder. Failures up to the rename remove the temporary file and leave
 * the target untouched.
 */
#include "kernel/files/host_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "kernel/core/unique_fd.h"

namespace ce {

bool SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const UniqueFd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd && ::fsync(fd.get()) == 0;
}

bool ReplaceHostFile(const std::filesystem::path& path, std::string_view bytes) {
  // The temporary name carries the writer's process, so two writers never share one.
  const std::filesystem::path aside = path.string() + ".new." + std::to_string(::getpid());
  {
    const UniqueFd fd(::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
      // write may take fewer bytes than asked, so the loop resumes after the part already written.
      const ssize_t wrote = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
      if (wrote <= 0) {
        ::unlink(aside.c_str());
        return false;
      }
      done += static_cast<std::size_t>(wrote);
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete content.
    if (::fsync(fd.get()) != 0) {
      ::unlink(aside.c_str());
      return false;
    }
  }
  if (std::rename(aside.c_str(), path.c_str()) != 0) {
    ::unlink(aside.c_str());
    return false;
  }
  // The result is not passed on: the new content is already in place under its name.
  SyncFolder(path.parent_path());
  return true;
}

}  // namespace ce
