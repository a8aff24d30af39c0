// A gwes_test_client started for a test, read line by line; killed when the object goes.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "ce/types.h"

namespace ce::gwes::testing {

class ClientProcess {
 public:
  // CLASS at (x, y) size w x h filled with RRGGBB; waits for its "ready" line.
  ClientProcess(const std::string& class_name, int x, int y, int width, int height, const std::string& rgb);
  ~ClientProcess();
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;

  bool ready() const { return hwnd_ != 0; }
  DWORD hwnd() const { return hwnd_; }
  unsigned ping_id() const { return ping_id_; }
  pid_t pid() const { return pid_; }
  // The next line it writes; nullopt after `timeout_ms` without one.
  std::optional<std::string> NextLine(int timeout_ms = 10000);
  // Skips lines until one starts with `prefix`.
  std::optional<std::string> LineStartingWith(const std::string& prefix, int timeout_ms = 10000);
  void Kill();

 private:
  pid_t pid_ = 0;
  int out_ = -1;
  std::string buffer_;
  DWORD hwnd_ = 0;
  unsigned ping_id_ = 0;
};

}  // namespace ce::gwes::testing
