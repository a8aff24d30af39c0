/*
 * Runs one HTTP exchange on the caller's thread by driving a curl easy handle inside a multi
 * handle. Start resets the state, sets the options and calls RunUntil until the headers are
 * complete; Read calls it again until unread body bytes exist. While RunUntil drives curl, the
 * callbacks OnHeader and OnBody fill head_ and buffer_ and set the flags that RunUntil tests. Only
 * the cancelled flag and curl's wakeup are meant for other threads; the rest of the state has no
 * lock, so callers must not overlap Start and Read.
 */
#include "net/http_transfer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "ce/errors.h"
#include "ce/wininet.h"

namespace ce::net {
namespace {

// Body bytes kept ahead of the reader before the transfer pauses.
constexpr std::size_t kBufferLimit = 64 * 1024;
// Lines beyond this are dropped without failing the transfer, which bounds the memory a response's
// headers can take.
constexpr std::size_t kMaxHeaderLines = 256;
// The longest single wait; a wake-up or curl's own timers end it sooner.
constexpr int kMaxWaitMs = 1000;

// The initialiser of a static local runs once even when several threads create their first
// transfer together.
void InitCurlOnce() {
  static const bool initialised = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)initialised;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](unsigned char a, unsigned char b) {
           return std::tolower(a) == std::tolower(b);
         });
}

// Gives the first value that parses: "Content-Length: 120" gives 120. A value without leading
// digits or too big for 64 bits is passed over, and TakeBody's own count then has to enforce the
// limit.
std::optional<std::uint64_t> ContentLength(const std::vector<std::string>& lines) {
  constexpr std::string_view kName = "content-length:";
  for (const auto& line : lines) {
    if (!StartsWithIgnoringCase(line, kName)) continue;
    std::string_view value(line);
    value.remove_prefix(kName.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    std::uint64_t length = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (error == std::errc() && end != value.data()) return length;
  }
  return std::nullopt;
}

}  // namespace

void HttpTransfer::CurlEasyDeleter::operator()(CURL* easy) const { curl_easy_cleanup(easy); }
void HttpTransfer::CurlMultiDeleter::operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
void HttpTransfer::CurlListDeleter::operator()(curl_slist* list) const { curl_slist_free_all(list); }

HttpTransfer::HttpTransfer() {
  InitCurlOnce();
  multi_.reset(curl_multi_init());
  easy_.reset(curl_easy_init());
}

HttpTransfer::~HttpTransfer() { Detach(); }

// An easy handle has to leave the multi handle before it is cleaned up or added again.
void HttpTransfer::Detach() {
  if (attached_ && multi_ && easy_) curl_multi_remove_handle(multi_.get(), easy_.get());
  attached_ = false;
}

// The flag is stored before the wakeup, so the call that wakes finds it set. A wakeup sent before
// the wait begins is not lost: it ends the next curl_multi_poll.
void HttpTransfer::Cancel() {
  cancelled_.store(true, std::memory_order_release);
  if (multi_) curl_multi_wakeup(multi_.get());
}

DWORD HttpTransfer::Start(const TransferRequest& request) {
  if (cancelled()) return ERROR_INTERNET_OPERATION_CANCELLED;
  if (!multi_ || !easy_) return ERROR_NOT_ENOUGH_MEMORY;
  // The order matters: leave the multi handle, clear the options, and only then replace the header
  // and resolve lists those options pointed to.
  Detach();
  CURL* easy = easy_.get();
  curl_easy_reset(easy);
  finished_ = paused_ = head_complete_ = too_large_ = false;
  result_ = CURLE_OK;
  head_ = {};
  buffer_.clear();
  buffer_start_ = 0;
  body_bytes_ = 0;
  max_body_bytes_ = request.max_body_bytes;
  error_text_[0] = '\0';

  curl_slist* headers = nullptr;
  for (const auto& header : request.headers) headers = curl_slist_append(headers, header.c_str());
  header_list_.reset(headers);
  resolve_list_.reset(request.pinned_host ? curl_slist_append(nullptr, request.pinned_host->c_str()) : nullptr);

  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for its timeouts, which does not suit a process with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
  // The device has no proxy of its own; the host's proxy variables are not the device's.
  curl_easy_setopt(easy, CURLOPT_PROXY, "");
  // Redirects are left to the caller, who finds the target through RedirectUrl.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_text_);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  if (!request.user_agent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, request.user_agent.c_str());
  if (!request.user.empty()) curl_easy_setopt(easy, CURLOPT_USERNAME, request.user.c_str());
  if (!request.password.empty()) curl_easy_setopt(easy, CURLOPT_PASSWORD, request.password.c_str());
  if (header_list_) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, header_list_.get());
  if (resolve_list_) curl_easy_setopt(easy, CURLOPT_RESOLVE, resolve_list_.get());
  if (request.connect_timeout_ms)
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connect_timeout_ms));
  // A stall limit rather than a limit on the whole transfer: it fires when less than one byte per
  // second arrives for that long. curl counts it in whole seconds, so it is rounded up: 1500 ms
  // becomes 2 s, and 1 ms becomes 1 s rather than 0, which would turn it off.
  if (request.receive_timeout_ms) {
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>((request.receive_timeout_ms + 999) / 1000));
  }
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, request.verify_peer ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, request.verify_host ? 2L : 0L);
  if (request.method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (request.method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else {
    if (request.method == "POST" || !request.body.empty()) {
      // The size has to be set before COPYPOSTFIELDS; otherwise curl measures the body with strlen
      // and cuts it at the first zero byte.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    // Replaces only the verb, so a PUT with a body uses the POST set-up above under its own name.
    if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }

  if (curl_multi_add_handle(multi_.get(), easy) != CURLM_OK) return ERROR_INTERNET_INTERNAL_ERROR;
  attached_ = true;
  // Body bytes that arrive along with the headers are already in buffer_ when this returns, and
  // wait there for Read.
  const DWORD error = RunUntil([this] { return head_complete_; });
  if (error != ERROR_SUCCESS) return error;
  // The exchange can end without an error before a complete final head has arrived.
  return head_complete_ ? ERROR_SUCCESS : ERROR_HTTP_INVALID_SERVER_RESPONSE;
}

DWORD HttpTransfer::Read(std::span<std::byte> target, std::size_t& copied) {
  copied = 0;
  if (cancelled()) return ERROR_INTERNET_OPERATION_CANCELLED;
  if (!attached_ && !finished_) return ERROR_INTERNET_INCORRECT_HANDLE_STATE;
  if (buffer_start_ == buffer_.size() && paused_) {
    // Cleared before the call, because curl_easy_pause may deliver the held data through OnBody at
    // once, and that may pause again.
    paused_ = false;
    curl_easy_pause(easy_.get(), CURLPAUSE_CONT);
  }
  const DWORD error = RunUntil([this] { return buffer_start_ < buffer_.size(); });
  if (error != ERROR_SUCCESS) return error;
  const std::size_t available = buffer_.size() - buffer_start_;
  copied = std::min(available, target.size());
  if (copied == 0) return ERROR_SUCCESS;
  std::memcpy(target.data(), buffer_.data() + buffer_start_, copied);
  buffer_start_ += copied;
  // Space is reclaimed only when everything has been read, which saves moving the remaining bytes
  // after each small read.
  if (buffer_start_ == buffer_.size()) {
    buffer_.clear();
    buffer_start_ = 0;
  }
  return ERROR_SUCCESS;
}

// The test order is the contract: cancellation beats everything, and ready beats the end of the
// exchange, so Read hands out buffered bytes before it reports an error that came after them. When
// the exchange ends well without ready, the result is still ERROR_SUCCESS, and the caller has to
// look at its own state.
template <class Ready>
DWORD HttpTransfer::RunUntil(Ready ready) {
  for (;;) {
    if (cancelled()) return ERROR_INTERNET_OPERATION_CANCELLED;
    if (ready()) return ERROR_SUCCESS;
    if (finished_) return result_ == CURLE_OK && !too_large_ ? ERROR_SUCCESS : FinishedError();
    int running = 0;
    if (curl_multi_perform(multi_.get(), &running) != CURLM_OK) return ERROR_INTERNET_INTERNAL_ERROR;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
      if (message->msg != CURLMSG_DONE || message->easy_handle != easy_.get()) continue;
      finished_ = true;
      result_ = message->data.result;
    }
    // Goes back to the tests at the top instead of waiting for activity that may not come.
    if (ready() || finished_) continue;
    if (curl_multi_poll(multi_.get(), nullptr, 0, kMaxWaitMs, nullptr) != CURLM_OK)
      return ERROR_INTERNET_INTERNAL_ERROR;
  }
}

DWORD HttpTransfer::FinishedError() const {
  // Comes first because curl sees only a callback that refused data and reports a write error,
  // which would map to the default below.
  if (too_large_) return ERROR_FILE_TOO_LARGE;
  switch (result_) {
    case CURLE_OK:
      return ERROR_SUCCESS;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
      return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
      return ERROR_INTERNET_TIMEOUT;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_URL_MALFORMAT:
      return ERROR_INTERNET_INVALID_URL;
    case CURLE_FILESIZE_EXCEEDED:
      return ERROR_FILE_TOO_LARGE;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
      return ERROR_INTERNET_SECURE_FAILURE;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
      return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
      return ERROR_INTERNET_CONNECTION_RESET;
    default:
      return ERROR_INTERNET_CONNECTION_ABORTED;
  }
}

// Returns a copy, since the string belongs to curl and does not outlast the handle's next use.
std::string HttpTransfer::RedirectUrl() const {
  char* url = nullptr;
  if (curl_easy_getinfo(easy_.get(), CURLINFO_REDIRECT_URL, &url) != CURLE_OK || !url) return {};
  return url;
}

std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  return static_cast<HttpTransfer*>(self)->TakeHeaderLine(std::string_view(data, size * count));
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  return static_cast<HttpTransfer*>(self)->TakeBody(std::string_view(data, size * count));
}

std::size_t HttpTransfer::TakeHeaderLine(std::string_view line) {
  // curl takes any count other than the full length, line ending included, as a failure.
  const std::size_t taken = line.size();
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // Each status line starts a new head, so the lines of an interim response do not mix with the
    // final one's.
    head_ = {};
    const auto space = line.find(' ');
    head_.version = std::string(line.substr(0, space));
    if (space == std::string_view::npos) return taken;
    std::string_view rest = line.substr(space + 1);
    long status = 0;
    // For "HTTP/1.1 404 Not Found" the rest is "404 Not Found": three digits give 404, and the
    // text starts at index 4. With fewer than three digits the status stays 0.
    auto [end, error] = std::from_chars(rest.data(), rest.data() + std::min<std::size_t>(rest.size(), 3), status);
    if (error == std::errc() && end == rest.data() + 3) head_.status = status;
    if (rest.size() > 4) head_.status_text = std::string(rest.substr(4));
    return taken;
  }
  if (line.empty()) {
    if (head_.status < 200) return taken;  // an interim 1xx response; the final one follows
    // Refuses a body that announces itself as too large before any of it is read.
    if (auto length = ContentLength(head_.lines); length && *length > max_body_bytes_) {
      too_large_ = true;
      return 0;
    }
    head_complete_ = true;
    return taken;
  }
  if (head_.lines.size() < kMaxHeaderLines) head_.lines.emplace_back(line);
  return taken;
}

std::size_t HttpTransfer::TakeBody(std::string_view data) {
  // The test is on unread bytes before the new block is added, so the buffer can pass the limit by
  // one block. Pausing takes nothing; curl delivers the same block again after the resume.
  if (buffer_.size() - buffer_start_ >= kBufferLimit) {
    paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  // Written as a subtraction so it cannot overflow: body_bytes_ never exceeds the maximum. With a
  // limit of 100 and 90 received, 10 more bytes pass and 11 are refused.
  if (data.size() > max_body_bytes_ - body_bytes_) {
    too_large_ = true;
    return 0;
  }
  body_bytes_ += data.size();
  buffer_.insert(buffer_.end(), data.begin(), data.end());
  return data.size();
}

}  // namespace ce::net
