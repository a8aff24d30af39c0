/*
 * Sends a request for an internet handle and reads its response, following redirects itself. Send
 * fills a TransferRequest from the settings and the connection, then loops once per hop: check the
 * URL, ask RouteTo about the host, run the transfer up to its response headers, and stop or go on
 * to the redirect's target. Read then pulls the body of the last response and needs a Send before
 * it. Both hold call_mutex_. Outcomes go through LogOutcome, which writes at most one line per
 * Send.
 */
#include "net/http_request.h"

#include <curl/curl.h>

#include <array>
#include <cstdio>
#include <optional>

#include "ce/errors.h"
#include "kernel/device/device_log.h"
#include "net/device_network.h"

namespace ce::net {
namespace {

struct UrlTarget {
  std::string scheme;
  std::string host;
  std::string port;
};

std::optional<UrlTarget> ParseTarget(const std::string& url) {
  struct UrlDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
  };
  std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  UrlTarget target;
  const std::array<std::pair<CURLUPart, std::string*>, 3> parts = {{
      {CURLUPART_SCHEME, &target.scheme},
      {CURLUPART_HOST, &target.host},
      {CURLUPART_PORT, &target.port},
  }};
  for (const auto& [part, field] : parts) {
    char* text = nullptr;
    if (curl_url_get(handle.get(), part, &text, CURLU_DEFAULT_PORT) != CURLUE_OK || !text) return std::nullopt;
    field->assign(text);
    curl_free(text);
  }
  return target;
}

bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Spaces, controls and bytes beyond ASCII are escaped; everything else is sent as written.
std::string EscapePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(path.size());
  // The byte has to be unsigned: 0xE9 as a negative char would index outside kHex. "a b" becomes
  // "/a%20b", with the slash added below. A '%' passes through, so escapes already in the path are
  // not doubled.
  for (unsigned char c : path) {
    if (c <= 0x20 || c >= 0x7F) {
      escaped.push_back('%');
      escaped.push_back(kHex[c >> 4]);
      escaped.push_back(kHex[c & 0xF]);
    } else {
      escaped.push_back(static_cast<char>(c));
    }
  }
  if (escaped.empty() || escaped.front() != '/') escaped.insert(escaped.begin(), '/');
  return escaped;
}

std::string ErrorOutcome(DWORD error) { return "failed, error " + std::to_string(error); }

}  // namespace

// The base is initialised before the members, so it gets its copy of the pointer before
// connection_ takes the original.
HttpRequest::HttpRequest(std::shared_ptr<InternetConnection> connection, RequestSettings settings)
    : InternetObject(Kind::kRequest, connection),
      connection_(std::move(connection)),
      settings_(std::move(settings)) {}

// Covers a caller that drops the handle after reading only the headers or part of the body; in the
// other cases the line is already written.
HttpRequest::~HttpRequest() {
  if (sent_ && !logged_.load()) {
    LogOutcome(std::to_string(transfer_.head().status) + ", " + std::to_string(transfer_.body_bytes()) +
               " bytes, closed before the end");
  }
}

// The cancellation is permanent: the transfer never clears its flag, so a closed request cannot be
// sent again.
void HttpRequest::OnClose() { transfer_.Cancel(); }

std::string HttpRequest::Url() const {
  const auto& server = connection_->server();
  const bool secure = settings_.flags & INTERNET_FLAG_SECURE;
  const INTERNET_PORT default_port = secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
  // Port 0 stands for the scheme's default, and a default port is left out of the URL: a secure
  // request to 8443 gets ":8443", one to 443 gets nothing.
  const INTERNET_PORT port = server.port == INTERNET_INVALID_PORT_NUMBER ? default_port : server.port;
  std::string url = secure ? "https://" : "http://";
  url += server.host;
  if (port != default_port) url += ":" + std::to_string(port);
  url += EscapePath(settings_.path);
  return url;
}

void HttpRequest::LogOutcome(std::string_view outcome) {
  // The exchange lets the first outcome win; later ones for the same Send are dropped. The line
  // names the URL and method first asked for, even after redirects.
  if (logged_.exchange(true)) return;
  std::string url = Url();
  if (const auto query = url.find('?'); query != std::string::npos) url.resize(query);
  std::string line = settings_.method;
  line.append(" ").append(url).append(" -> ").append(outcome);
  AppendDeviceLog("net", line);
}

DWORD HttpRequest::Send(std::span<const std::string> extra_headers, std::string body) {
  std::lock_guard lock(call_mutex_);
  if (closed()) return ERROR_INTERNET_OPERATION_CANCELLED;
  // Set after the closed check, so a refused Send does not make the destructor log a transfer that
  // never began. Clearing logged_ gives a handle that is sent again a new line.
  sent_ = true;
  body_done_ = false;
  logged_ = false;

  const auto& server = connection_->server();
  const auto timeouts = this->timeouts();
  TransferRequest request;
  request.method = settings_.method;
  request.body = std::move(body);
  request.user_agent = connection_->session().agent();
  request.user = server.user;
  request.password = server.password;
  request.connect_timeout_ms = timeouts.connect_ms;
  request.receive_timeout_ms = timeouts.receive_ms;
  request.max_body_bytes = max_body_bytes_;
  request.verify_host = !(settings_.flags & INTERNET_FLAG_IGNORE_CERT_CN_INVALID);
  request.verify_peer = !(settings_.flags & INTERNET_FLAG_IGNORE_CERT_DATE_INVALID);
  if (!settings_.accept_types.empty()) {
    std::string accept = "Accept: ";
    for (std::size_t i = 0; i < settings_.accept_types.size(); ++i) {
      if (i > 0) accept += ", ";
      accept += settings_.accept_types[i];
    }
    request.headers.push_back(std::move(accept));
  }
  request.headers.insert(request.headers.end(), extra_headers.begin(), extra_headers.end());

  // A host that is not a plain name would change the meaning of the URL built around it.
  if (!IsPlainHostName(server.host)) {
    LogOutcome(ErrorOutcome(ERROR_INTERNET_NAME_NOT_RESOLVED));
    return ERROR_INTERNET_NAME_NOT_RESOLVED;
  }
  std::string url = Url();
  // hop counts the redirects already followed. With kMaxRedirects at 5 there are at most six
  // requests, hop 0 to 5, and a redirect answered to the sixth fails.
  for (int hop = 0;; ++hop) {
    const auto target = ParseTarget(url);
    if (!target || (target->scheme != "http" && target->scheme != "https")) {
      // The same bad URL is the caller's mistake on the first hop but the server's on a later one.
      const DWORD error = hop == 0 ? ERROR_INTERNET_INVALID_URL : ERROR_HTTP_REDIRECT_FAILED;
      LogOutcome(ErrorOutcome(error));
      return error;
    }
    const Route route = RouteTo(target->host);
    if (route.kind == Route::Kind::kNameNotResolved || route.kind == Route::Kind::kCannotConnect) {
      const DWORD error = route.kind == Route::Kind::kNameNotResolved ? ERROR_INTERNET_NAME_NOT_RESOLVED
                                                                      : ERROR_INTERNET_CANNOT_CONNECT;
      LogOutcome(ErrorOutcome(error));
      return error;
    }
    // The request object is reused for every hop, so a pin left from the previous host has to go.
    request.pinned_host.reset();
    if (route.kind == Route::Kind::kPinned)
      request.pinned_host = target->host + ":" + target->port + ":" + FormatIpv4(route.pinned);
    request.url = url;
    if (const DWORD error = transfer_.Start(request); error != ERROR_SUCCESS) {
      LogOutcome(ErrorOutcome(error));
      return error;
    }
    const long status = transfer_.head().status;
    if ((settings_.flags & INTERNET_FLAG_NO_AUTO_REDIRECT) || !IsRedirect(status)) return ERROR_SUCCESS;
    std::string next = transfer_.RedirectUrl();
    // A redirect status without a target is handed to the caller as the final response.
    if (next.empty()) return ERROR_SUCCESS;
    if (hop == kMaxRedirects) {
      LogOutcome(std::to_string(status) + ", more than " + std::to_string(kMaxRedirects) + " redirects");
      return ERROR_HTTP_REDIRECT_FAILED;
    }
    // After 303, or after 301 or 302 to a POST, the next hop is a GET without a body; 307 and 308
    // repeat the method and the body.
    if (status == 303 || ((status == 301 || status == 302) && request.method == "POST")) {
      request.method = "GET";
      request.body.clear();
    }
    url = std::move(next);
  }
}

DWORD HttpRequest::Read(std::span<std::byte> target, std::size_t& copied) {
  std::lock_guard lock(call_mutex_);
  copied = 0;
  if (!sent_) return ERROR_INTERNET_INCORRECT_HANDLE_STATE;
  // An empty target has to return here, because zero bytes copied is taken below as the end of the
  // body.
  if (target.empty()) return ERROR_SUCCESS;
  const DWORD error = transfer_.Read(target, copied);
  // Once body_done_ is set, further reads at the end succeed with zero bytes and skip the logging.
  if (error == ERROR_SUCCESS && (copied > 0 || body_done_)) return ERROR_SUCCESS;
  const auto summary = std::to_string(transfer_.head().status) + ", " + std::to_string(transfer_.body_bytes()) + " bytes";
  if (error != ERROR_SUCCESS) {
    LogOutcome(summary + ", cut off (error " + std::to_string(error) + ")");
    return error;
  }
  body_done_ = true;
  LogOutcome(summary);
  return ERROR_SUCCESS;
}

}  // namespace ce::net
