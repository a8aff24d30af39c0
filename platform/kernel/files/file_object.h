// An open file: the kernel object behind a CreateFile handle. It owns the host descriptor and
// its claim in the process's table of open files; the file's position is the descriptor's.
#pragma once

#include <cstdint>
#include <optional>

#include "kernel/files/io_object.h"
#include "kernel/files/open_files.h"
#include "kernel/core/unique_fd.h"

namespace ce {

class FileObject final : public IoObject {
 public:
  FileObject(UniqueFd fd, OpenFileClaim claim, DWORD access)
      : fd_(std::move(fd)), claim_(std::move(claim)), access_(access) {}

  bool Read(void* buffer, DWORD size, DWORD& done) override;
  bool Write(const void* data, DWORD size, DWORD& done) override;

  // The new position, or nullopt with the last error set (ERROR_NEGATIVE_SEEK, ...).
  std::optional<std::uint64_t> Seek(std::int64_t distance, DWORD move_method);
  std::optional<std::uint64_t> Size() const;
  bool TruncateHere();
  bool Flush();
  bool GetTimes(FILETIME* creation, FILETIME* last_access, FILETIME* last_write) const;
  bool SetTimes(const FILETIME* creation, const FILETIME* last_access, const FILETIME* last_write);

  int fd() const { return fd_.get(); }

 private:
  bool RequireWrite() const;

  UniqueFd fd_;
  OpenFileClaim claim_;
  DWORD access_;
};

}  // namespace ce
