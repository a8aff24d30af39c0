// The sync tests' helper program, started as another process of the test device. The process is
// killed and reaped when the object goes.
#pragma once

#include <sys/types.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace ce::testing {

class ChildProcess {
 public:
  explicit ChildProcess(std::initializer_list<std::string> arguments);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  bool started() const { return pid_ > 0; }
  // The next line the child prints; nothing when it printed none within the timeout.
  std::optional<std::string> ReadLine(int timeout_ms = 10000);
  // Its exit code once it has ended by itself (-1 when it did not within the timeout).
  int Wait(int timeout_ms = 10000);
  void Kill();

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string buffered_;
};

}  // namespace ce::testing
