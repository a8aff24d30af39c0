// One HTTP exchange over libcurl's multi interface, run on the calling thread: Start runs it up
// to the response headers, Read pulls the body as the caller asks for it (the transfer pauses
// while a bounded buffer is full). Cancel, from any thread, wakes the waiting call at once: the
// wait is curl_multi_poll, and curl_multi_wakeup interrupts it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <curl/curl.h>

#include "ce/types.h"

namespace ce::net {

struct TransferRequest {
  std::string url;
  std::string method = "GET";
  std::vector<std::string> headers;        // "Name: value"
  std::string body;
  std::string user_agent;
  std::string user;
  std::string password;
  std::optional<std::string> pinned_host;  // "host:port:address" for curl's resolve list
  DWORD connect_timeout_ms = 0;            // 0: none
  DWORD receive_timeout_ms = 0;            // 0: none
  std::uint64_t max_body_bytes = UINT64_MAX;
  bool verify_peer = true;
  bool verify_host = true;
};

struct ResponseHead {
  long status = 0;
  std::string status_text;
  std::string version;                     // "HTTP/1.1"
  std::vector<std::string> lines;          // header lines of the final response, without CRLF
};

class HttpTransfer {
 public:
  HttpTransfer();
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Sends the request (abandoning any earlier exchange) and waits for the response headers.
  // ERROR_SUCCESS, or the platform's error for what went wrong.
  DWORD Start(const TransferRequest& request);

  // Copies up to `target.size()` body bytes; 0 with ERROR_SUCCESS at the end of the body.
  DWORD Read(std::span<std::byte> target, std::size_t& copied);

  void Cancel();
  bool cancelled() const { return cancelled_.load(std::memory_order_acquire); }

  const ResponseHead& head() const { return head_; }
  // Where a redirect points, resolved against the request's URL; empty when nowhere.
  std::string RedirectUrl() const;
  std::uint64_t body_bytes() const { return body_bytes_; }

 private:
  struct CurlEasyDeleter { void operator()(CURL* easy) const; };
  struct CurlMultiDeleter { void operator()(CURLM* multi) const; };
  struct CurlListDeleter { void operator()(curl_slist* list) const; };

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  std::size_t TakeHeaderLine(std::string_view line);
  std::size_t TakeBody(std::string_view data);

  // Drives the transfer until `ready()` holds, the exchange ends or the transfer is cancelled.
  template <class Ready>
  DWORD RunUntil(Ready ready);
  DWORD FinishedError() const;
  void Detach();

  // Declared so that the easy handle goes first, then the lists it points to, then the multi.
  std::unique_ptr<CURLM, CurlMultiDeleter> multi_;
  std::unique_ptr<curl_slist, CurlListDeleter> header_list_;
  std::unique_ptr<curl_slist, CurlListDeleter> resolve_list_;
  std::unique_ptr<CURL, CurlEasyDeleter> easy_;
  std::atomic<bool> cancelled_{false};
  bool attached_ = false;
  bool finished_ = false;
  bool paused_ = false;
  bool head_complete_ = false;
  bool too_large_ = false;
  CURLcode result_ = CURLE_OK;
  ResponseHead head_;
  std::vector<char> buffer_;
  std::size_t buffer_start_ = 0;
  std::uint64_t body_bytes_ = 0;
  std::uint64_t max_body_bytes_ = UINT64_MAX;
  char error_text_[CURL_ERROR_SIZE] = {};
};

}  // namespace ce::net
