/*
 * Reaches the services host over its Unix socket and starts the host when needed.
 * ConnectOrStartHost tries a plain connection first, then takes a lock file shared between
 * processes and alternates connecting with StartHost. Transact runs one request and its reply on
 * the descriptor it is given, which stays the caller's.
 */
#include "services/host_connection.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>

#include "ce/errors.h"
#include "ce/handle.h"
#include "ce/process.h"
#include "ce/sync.h"
#include "kernel/device/device_root.h"

namespace ce::services {
namespace {

constexpr char16_t kHostProgram[] = u"\\Windows\\services.exe";
// The host sets it once it listens; device-wide by name.
constexpr char16_t kReadyEvent[] = u"CeServicesHostReady";
constexpr DWORD kStartTimeoutMs = 10000;
constexpr int kStartAttempts = 3;

// Closes its handle on every way out of StartHost. Copying is deleted because two owners would
// close the same handle twice.
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() {
    if (handle_) CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Starts the host and waits until it listens or ends. Callers hold the start lock.
bool StartHost() {
  OwnedHandle ready(CreateEvent(nullptr, TRUE, FALSE, kReadyEvent));
  if (!ready.get()) return false;
  // The event is manual-reset and may still be set from an earlier host, which would end the wait
  // below at once.
  ResetEvent(ready.get());
  PROCESS_INFORMATION process{};
  if (!CreateProcess(kHostProgram, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &process)) {
    return false;
  }
  OwnedHandle process_handle(process.hProcess);
  OwnedHandle thread_handle(process.hThread);
  // The process handle lets a host that ends early wake the wait before the 10000 ms are up. That
  // also returns true; the caller's next connect tells the two apart.
  const HANDLE waits[] = {ready.get(), process_handle.get()};
  const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, kStartTimeoutMs);
  if (woke == WAIT_TIMEOUT) {
    SetLastError(ERROR_TIMEOUT);
    return false;
  }
  return true;
}

}  // namespace

UniqueFd ConnectToHost() {
  const std::string path = SocketPath().string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminator must fit too, so a path exactly as long as sun_path is already too long.
  if (path.size() >= sizeof address.sun_path) return {};
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd) return {};
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
  if (!PeerIsSameUser(fd.get())) return {};
  return fd;
}

UniqueFd ConnectOrStartHost() {
  if (auto fd = ConnectToHost()) return fd;
  // One starter at a time; the others find the host it started.
  UniqueFd lock(::open((DeviceRunDir() / "services.start").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  // The lock lasts until its descriptor closes at return, so it covers every start and connect
  // below.
  if (!lock || ::flock(lock.get(), LOCK_EX) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return {};
  }
  for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
    if (auto fd = ConnectToHost()) return fd;
    if (!StartHost()) return {};
  }
  // The loop connects before each start, so the third start still needs this try.
  if (auto fd = ConnectToHost()) return fd;
  SetLastError(ERROR_SERVICE_DOES_NOT_EXIST);
  return {};
}

std::optional<Reply> Transact(int fd, Request kind, std::span<const std::uint8_t> payload) {
  if (!SendRequest(fd, kind, payload)) return std::nullopt;
  return ReceiveReply(fd);
}

}  // namespace ce::services
