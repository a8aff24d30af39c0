// A request handle (HttpOpenRequest, InternetOpenUrl): the request's settings, the transfer that
// carries it, redirects followed by the layer itself (so that every hop goes through the
// device's rules for names and the online state), and the one device log line per transfer.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "ce/wininet.h"
#include "net/http_transfer.h"
#include "net/internet_session.h"

namespace ce::net {

inline constexpr int kMaxRedirects = 5;

struct RequestSettings {
  std::string method = "GET";
  std::string path = "/";                 // with its query string
  std::vector<std::string> accept_types;
  DWORD flags = 0;
};

class HttpRequest final : public InternetObject {
 public:
  HttpRequest(std::shared_ptr<InternetConnection> connection, RequestSettings settings);
  ~HttpRequest() override;

  // Sends the request and follows redirects up to the final response's headers. ERROR_SUCCESS
  // or the platform's error.
  DWORD Send(std::span<const std::string> extra_headers, std::string body);
  DWORD Read(std::span<std::byte> target, std::size_t& copied);

  bool sent() const { return sent_; }
  const ResponseHead& head() const { return transfer_.head(); }
  // A response body larger than this is refused (ERROR_FILE_TOO_LARGE).
  void set_max_body_bytes(std::uint64_t limit) { max_body_bytes_ = limit; }

 private:
  void OnClose() override;
  // The URL the request names: "scheme://host[:port]" and the path; the logged form drops the
  // query string.
  std::string Url() const;
  void LogOutcome(std::string_view outcome);

  const std::shared_ptr<InternetConnection> connection_;
  const RequestSettings settings_;
  // Send and Read run on the caller's thread; this keeps two callers on one handle apart. Close
  // never takes it: it only cancels the transfer, which is safe from any thread.
  std::mutex call_mutex_;
  HttpTransfer transfer_;
  std::atomic<std::uint64_t> max_body_bytes_{UINT64_MAX};
  bool sent_ = false;
  bool body_done_ = false;
  std::atomic<bool> logged_{false};
};

}  // namespace ce::net
