/*
 * Keeps a process-wide table of claims, one per successful TryClaim, and checks each new claim
 * against those on the same file. An OpenFileClaim owns its table entry through a nonzero id and
 * removes it on destruction or when overwritten by a move. One mutex guards the table, so checking
 * and adding are a single step.
 */
#include "kernel/files/open_files.h"

#include <mutex>
#include <vector>

#include "ce/files.h"

namespace ce {
namespace {

struct Claim {
  unsigned long long id;
  FileIdentity file;
  DWORD access;
  DWORD share;
};

class OpenFiles {
 public:
  unsigned long long TryClaim(const FileIdentity& file, DWORD access, DWORD share) {
    std::lock_guard lock(mutex_);
    for (const auto& claim : claims_) {
      if (!(claim.file == file)) continue;
      // Sharing must hold both ways: the earlier handle has to share what the new one asks for,
      // and the new one has to share what the earlier one has. A reader that shares only reading
      // thus blocks a later writer.
      if (!Allows(claim.share, access) || !Allows(share, claim.access)) return 0;
    }
    // The counter is raised before use, so ids start at 1 and 0 stays free to mean refused.
    claims_.push_back(Claim{++next_id_, file, access, share});
    return next_id_;
  }

  void Release(unsigned long long id) {
    std::lock_guard lock(mutex_);
    for (auto it = claims_.begin(); it != claims_.end(); ++it) {
      if (it->id == id) {
        *it = claims_.back();
        // The last claim has been copied over the released one, so nothing shifts; the order of
        // claims carries no meaning.
        claims_.pop_back();
        return;
      }
    }
  }

  bool IsOpen(const FileIdentity& file) {
    std::lock_guard lock(mutex_);
    for (const auto& claim : claims_)
      if (claim.file == file) return true;
    return false;
  }

 private:
  // Only the generic read and write bits are weighed; a claim with neither conflicts with nothing.
  static bool Allows(DWORD share, DWORD access) {
    if ((access & GENERIC_READ) && !(share & FILE_SHARE_READ)) return false;
    if ((access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) return false;
    return true;
  }

  std::mutex mutex_;
  std::vector<Claim> claims_;  // a handful at a time: a linear scan beats a map here
  unsigned long long next_id_ = 0;
};

OpenFiles& Table() {
  static auto* table = new OpenFiles;  // handles may close during exit
  return *table;
}

}  // namespace

OpenFileClaim OpenFileClaim::TryClaim(const FileIdentity& file, DWORD access, DWORD share_mode) {
  return OpenFileClaim(Table().TryClaim(file, access, share_mode));
}

// Clearing the source's id leaves one owner, so the claim is released once.
OpenFileClaim::OpenFileClaim(OpenFileClaim&& other) noexcept : id_(other.id_) { other.id_ = 0; }

OpenFileClaim& OpenFileClaim::operator=(OpenFileClaim&& other) noexcept {
  if (this != &other) {
    if (id_) Table().Release(id_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

OpenFileClaim::~OpenFileClaim() {
  if (id_) Table().Release(id_);
}

bool IsFileOpen(const FileIdentity& file) { return Table().IsOpen(file); }

}  // namespace ce
