/*
 * Keeps the process's socket start-up, one lock and one named mutex in file-level variables. The
 * lock serialises host lookups within the process, while the mutex is handed out for use across
 * programs.
 */
#include "foundation/net/network.h"

#include <winsock.h>

#include <cstring>
#include <string_view>

namespace {

// Process-wide: made by InitNetwork, released by ShutdownNetwork.
CRITICAL_SECTION network_lock;
bool network_lock_made = false;
HANDLE download_mutex = nullptr;

constexpr std::string_view kLoopback = "127.0.0.1";

class LockScope {
 public:
  LockScope() {
    // Before initialisation there is no lock to enter, so the scope does nothing.
    if (network_lock_made) EnterCriticalSection(&network_lock);
  }
  ~LockScope() {
    if (network_lock_made) LeaveCriticalSection(&network_lock);
  }
  LockScope(const LockScope&) = delete;
  LockScope& operator=(const LockScope&) = delete;
};

}  // namespace

bool InitNetwork() {
  WSADATA data;
  const bool started = WSAStartup(MAKEWORD(1, 1), &data) == 0;
  if (!network_lock_made) {
    InitializeCriticalSection(&network_lock);
    network_lock_made = true;
  }
  // Opens the existing mutex if another program made it, and does not take ownership. A failure
  // here does not change the result, but leaves the handle null.
  if (!download_mutex) download_mutex = CreateMutex(nullptr, FALSE, kDownloadMutexName);
  return started;
}

// No lookup or download may still be running, because both use what is destroyed here.
void ShutdownNetwork() {
  if (download_mutex) {
    CloseHandle(download_mutex);
    download_mutex = nullptr;
  }
  if (network_lock_made) {
    DeleteCriticalSection(&network_lock);
    network_lock_made = false;
  }
  WSACleanup();
}

HANDLE DownloadMutex() { return download_mutex; }

bool IsNetworkConnected() {
  LockScope lock;
  char name[80] = {};
  if (gethostname(name, sizeof name) != 0) return false;
  const hostent* entry = gethostbyname(name);
  if (!entry || entry->h_addrtype != AF_INET || entry->h_length != sizeof(in_addr) || !entry->h_addr_list ||
      !entry->h_addr_list[0])
    return false;
  in_addr first;
  // The length check above makes this copy fit exactly.
  std::memcpy(&first, entry->h_addr_list[0], sizeof first);
  const char* dotted = inet_ntoa(first);
  return dotted && std::string_view(dotted) != kLoopback;
}
