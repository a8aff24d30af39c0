/*
 * Downloads a URL into an open file while holding a mutex shared between programs. The internet
 * handles are opened first, then the mutex is taken, and only then does the watchdog start and the
 * request go out. Time spent waiting for another transfer therefore does not count against the
 * watchdog. Success is decided after the watchdog has stopped, since it may have closed the
 * session meanwhile.
 */
#include "foundation/net/http_download.h"

#include <optional>

#include "foundation/net/download_transfer.h"
#include "foundation/net/internet_handle.h"
#include "foundation/net/network.h"

namespace foundation {
namespace {

constexpr WCHAR kAgent[] = u"Opera/9.51 (Windows NT 5.1; U; en)";
constexpr DWORD kRequestFlags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
constexpr DWORD kUrlPart = 256;

struct UrlParts {
  WCHAR host[kUrlPart] = {};
  WCHAR user[kUrlPart] = {};
  WCHAR password[kUrlPart] = {};
  WCHAR path[kUrlPart] = {};
  INTERNET_PORT port = 0;
};

// The buffers belong to the caller, and each length passed in is a capacity including the
// terminator. A part that does not fit makes the call fail, so a long URL is refused rather than
// truncated.
bool SplitUrl(const std::u16string& url, UrlParts& parts) {
  URL_COMPONENTS components{};
  components.dwStructSize = sizeof components;
  components.lpszHostName = parts.host;
  components.dwHostNameLength = kUrlPart;
  components.lpszUserName = parts.user;
  components.dwUserNameLength = kUrlPart;
  components.lpszPassword = parts.password;
  components.dwPasswordLength = kUrlPart;
  components.lpszUrlPath = parts.path;
  components.dwUrlPathLength = kUrlPart;
  if (!InternetCrackUrl(url.c_str(), 0, 0, &components)) return false;
  parts.port = components.nPort;
  return true;
}

// An absent header gives no value, which callers can tell apart from a header that says 0.
std::optional<DWORD> QueryNumber(HINTERNET request, DWORD what) {
  DWORD value = 0;
  DWORD length = sizeof value;
  if (!HttpQueryInfo(request, what | HTTP_QUERY_FLAG_NUMBER, &value, &length, nullptr)) return std::nullopt;
  return value;
}

bool IsSuccessStatus(DWORD status) { return status >= 200 && status < 300; }

// Holds the download mutex for a scope; an owner that died without releasing it (abandoned)
// leaves it to us like a release would.
class MutexHold {
 public:
  // Waits without limit. A null mutex or a failed wait leaves held() false, and the destructor
  // then releases nothing.
  explicit MutexHold(HANDLE mutex) : mutex_(mutex) {
    if (!mutex_) return;
    const DWORD result = WaitForSingleObject(mutex_, INFINITE);
    held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
  }
  ~MutexHold() {
    if (held_) ReleaseMutex(mutex_);
  }
  MutexHold(const MutexHold&) = delete;
  MutexHold& operator=(const MutexHold&) = delete;
  bool held() const { return held_; }

 private:
  HANDLE mutex_;
  bool held_ = false;
};

struct Received {
  std::int32_t total = 0;
  bool complete = false;
};

// Sends the request and appends a successful answer's body to the file.
Received SendAndRead(HINTERNET request, FILE* file, HttpProgress progress) {
  Received received;
  if (!HttpSendRequest(request, nullptr, 0, nullptr, 0)) return received;
  const auto status = QueryNumber(request, HTTP_QUERY_STATUS_CODE);
  if (!status || !IsSuccessStatus(*status)) return received;
  const auto announced = QueryNumber(request, HTTP_QUERY_CONTENT_LENGTH);
  char buffer[kDownloadChunk + 1];
  for (;;) {
    DWORD got = 0;
    if (!InternetReadFile(request, buffer, kDownloadChunk, &got)) return received;
    if (got == 0) break;
    // A short write, as on a full disk, ends the transfer as incomplete.
    if (got > kDownloadChunk || std::fwrite(buffer, 1, got, file) != got) return received;
    received.total += static_cast<std::int32_t>(got);
    if (progress) progress(received.total);
  }
  // With 5000 bytes announced and 4 received this is false. Without an announced length, a
  // non-empty body that ends normally counts as whole.
  received.complete = received.total > 0 && (!announced || *announced == static_cast<DWORD>(received.total));
  return received;
}

}  // namespace
}  // namespace foundation

bool HttpGetToFile(std::u16string url, std::int32_t* bytes, FILE* file, LPCWSTR* accept_types,
                   HttpProgress progress, DWORD watchdog_ms) {
  using namespace foundation;
  // Set before the first early return, so each failure below leaves a defined count.
  if (bytes) *bytes = 0;
  if (!file) return false;
  UrlParts parts;
  if (!SplitUrl(url, parts)) return false;
  UniqueInternet session(InternetOpen(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session) return false;
  UniqueInternet connection(InternetConnect(session.get(), parts.host, parts.port, parts.user, parts.password,
                                            INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return false;
  UniqueInternet request(
      HttpOpenRequest(connection.get(), u"GET", parts.path, nullptr, nullptr, accept_types, kRequestFlags, 0));
  if (!request) return false;

  Received received;
  {
    MutexHold hold(DownloadMutex());
    if (!hold.held()) return false;
    // Declared after the hold, so it is destroyed first: on each way out the watchdog has ended
    // before the mutex is released.
    DownloadTransfer transfer(session.get(), watchdog_ms);
    if (!transfer.StartWatchdog()) return false;
    received = SendAndRead(request.get(), file, progress);
    transfer.StopWatchdog();
    // A session the watchdog closed is not closed again.
    if (transfer.cut()) {
      session.release();
      // The watchdog can fire after the last byte was read but before it is stopped, so a complete
      // body is still reported as a failure here.
      received.complete = false;
    }
  }
  if (bytes) *bytes = received.total;
  return received.complete;
}
