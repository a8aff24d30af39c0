// Owns a host file descriptor; the one owner the platform's areas share.
#pragma once

#include <unistd.h>

namespace ce {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  // release() leaves the source at -1, so its destructor closes nothing.
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const { return fd_; }
  // Descriptor 0 is valid, hence the comparison with zero.
  explicit operator bool() const { return fd_ >= 0; }
  bool valid() const { return fd_ >= 0; }
  // Gives up ownership without closing; the caller must now close the result.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Must not be given the descriptor already held, which would be closed and then kept.
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

}  // namespace ce
