/*
 * Runs a timer thread beside one transfer, which ends when the transfer finishes, when the mutex
 * becomes free, or when time runs out and the session is closed.
 */
#include "foundation/net/download_transfer.h"

#include "foundation/net/http_download.h"
#include "foundation/net/network.h"

namespace foundation {

DownloadTransfer::DownloadTransfer(HINTERNET session, DWORD watchdog_ms)
    : session_(session),
      watchdog_ms_(watchdog_ms),
      mutex_(CreateMutex(nullptr, FALSE, kDownloadMutexName)),
      finished_(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}

DownloadTransfer::~DownloadTransfer() { StopWatchdog(); }

bool DownloadTransfer::StartWatchdog() {
  if (!mutex_ || !finished_) return false;
  thread_.reset(CreateThread(nullptr, 0, &DownloadWatchdog, this, 0, nullptr));
  return static_cast<bool>(thread_);
}

// Joining the thread before returning lets the caller read the cut flag without a race. A second
// call, such as the destructor's, finds no thread and returns.
void DownloadTransfer::StopWatchdog() {
  if (!thread_) return;
  SetEvent(finished_.get());
  WaitForSingleObject(thread_.get(), INFINITE);
  thread_.reset();
}

DWORD DownloadTransfer::Watch() {
  const HANDLE waits[] = {finished_.get(), mutex_.get()};
  // The finished event comes first because the lowest signalled index wins.
  switch (WaitForMultipleObjects(2, waits, FALSE, watchdog_ms_)) {
    case WAIT_TIMEOUT:
      // The transfer still holds the mutex: closing its session makes its pending call fail.
      cut_ = true;
      InternetCloseHandle(session_);
      break;
    case WAIT_OBJECT_0 + 1:
    case WAIT_ABANDONED_0 + 1:
      // This thread now owns the mutex and must give it back.
      ReleaseMutex(mutex_.get());
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace foundation

DWORD DownloadWatchdog(LPVOID transfer) { return static_cast<foundation::DownloadTransfer*>(transfer)->Watch(); }
