// The files this process holds open through CreateFile, with the access each handle asked for and
// what it shares, so a second open, a delete or a move sees the first one as the platform does
// (ERROR_SHARING_VIOLATION). Other processes' opens are not seen.
#pragma once

#include <sys/types.h>

#include "ce/types.h"

namespace ce {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// One handle's claim on a file, released when it dies.
class OpenFileClaim {
 public:
  OpenFileClaim() = default;
  // Empty (claimed() false) when the file's other handles do not share what this one needs.
  static OpenFileClaim TryClaim(const FileIdentity& file, DWORD access, DWORD share_mode);
  OpenFileClaim(OpenFileClaim&& other) noexcept;
  OpenFileClaim& operator=(OpenFileClaim&& other) noexcept;
  OpenFileClaim(const OpenFileClaim&) = delete;
  OpenFileClaim& operator=(const OpenFileClaim&) = delete;
  ~OpenFileClaim();

  bool claimed() const { return id_ != 0; }

 private:
  explicit OpenFileClaim(unsigned long long id) : id_(id) {}
  unsigned long long id_ = 0;
};

// True when some handle of this process has the file open.
bool IsFileOpen(const FileIdentity& file);

}  // namespace ce
