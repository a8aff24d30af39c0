// One transfer's context shared with its watchdog: the session the watchdog may close, the event
// that tells it the transfer ended, and its own handle to the download mutex. Each transfer has
// its own, so a watchdog can only ever cut off the transfer it was started for.
#pragma once

#include <windows.h>

#include "foundation/net/internet_handle.h"

namespace foundation {

class DownloadTransfer {
 public:
  DownloadTransfer(HINTERNET session, DWORD watchdog_ms);
  DownloadTransfer(const DownloadTransfer&) = delete;
  DownloadTransfer& operator=(const DownloadTransfer&) = delete;
  // Ends a watchdog that still runs.
  ~DownloadTransfer();

  // True when the watchdog thread runs.
  bool StartWatchdog();
  // Tells the watchdog the transfer is over and waits for it to end; after this the session is
  // the transfer's alone again.
  void StopWatchdog();
  // Whether the watchdog closed the session.
  bool cut() const { return cut_; }

  // The watchdog's side.
  DWORD Watch();

 private:
  HINTERNET session_;
  DWORD watchdog_ms_;
  UniqueKernel mutex_;
  UniqueKernel finished_;
  UniqueKernel thread_;
  bool cut_ = false;
};

}  // namespace foundation
