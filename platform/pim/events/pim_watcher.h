// The process's PIM notification thread. It sleeps in poll() on an inotify watch of the device's
// change file (<device>/run/pim.changes, written after each commit of items), reads the store's
// journal past what it has read, and posts each change to the windows of the process's sessions
// whose folder mode asks for it: "local" for changes this process made, "remote" for the others.
// Messages are posted, never sent, so a hung window stalls no one; a window that is gone is
// passed over.
#pragma once

#include <memory>
#include <string_view>
#include <thread>

#include "kernel/core/unique_fd.h"

namespace ce::pim {

// Written after each commit of items (pim_change_signal.cpp).
inline constexpr std::string_view kPimChangeFileName = "pim.changes";

class PimWatcher {
 public:
  // Null when the change file cannot be watched.
  static std::unique_ptr<PimWatcher> Start();
  // Stops and joins the thread.
  ~PimWatcher();
  PimWatcher(const PimWatcher&) = delete;
  PimWatcher& operator=(const PimWatcher&) = delete;

 private:
  PimWatcher() = default;
  void Run();

  UniqueFd inotify_;
  UniqueFd stop_;
  std::thread thread_;
};

}  // namespace ce::pim
