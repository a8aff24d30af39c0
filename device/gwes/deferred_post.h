// Posts a message from a thread of its own. The server's loop hears of changes (the foreground)
// while another thread of this process may hold the window tree's lock and wait for that very
// loop's answer; posting from the loop would then wait forever. Repeated requests before the
// post is made fold into one.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "ce/window.h"

class DeferredPost {
 public:
  DeferredPost(HWND target, UINT msg);
  ~DeferredPost();
  DeferredPost(const DeferredPost&) = delete;
  DeferredPost& operator=(const DeferredPost&) = delete;

  // Never waits on the window tree.
  void Request();

 private:
  void Run();

  const HWND target_;
  const UINT msg_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool pending_ = false;
  bool stopping_ = false;
  std::thread thread_;
};
