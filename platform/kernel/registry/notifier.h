// The process's registry notifications. One thread, started with the first watch and stopped with
// the last, sleeps in poll() on an inotify watch of the device's change file (change_signal.h);
// each change committed by any process wakes it, and when the database's change counter moved it
// reads every watched value and calls the callbacks of those that changed. Idle, it costs nothing.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "kernel/registry/watch.h"

namespace ce::registry {

class Notifier {
 public:
  static Notifier& Instance();

  // The new watch's handle; null when the watch could not be set up.
  HREGNOTIFY Add(WatchSpec spec);
  // False when the handle is not a watch of this process. Once it returns, the watch's callback
  // does not run again (when called from another thread than the notification thread, it waits for
  // a callback that is running).
  bool Remove(HREGNOTIFY handle);

 private:
  struct Wakeup;

  Notifier() = default;
  bool StartThread();
  static void Run(std::shared_ptr<Wakeup> wakeup);
  void Scan(Store& store);

  std::mutex mutex_;  // guards watches_, next_handle_, wakeup_ and thread_
  std::map<ULONG_PTR, std::shared_ptr<Watch>> watches_;
  ULONG_PTR next_handle_ = 1;
  std::shared_ptr<Wakeup> wakeup_;
  std::thread thread_;
  // Held while callbacks run, so Remove can wait for a running one to finish.
  std::mutex dispatch_mutex_;
};

}  // namespace ce::registry
