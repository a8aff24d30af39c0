// What the network tests share: the device online with its default name and address at the
// start of every test, a local server, and a download done the way the system does one.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ce/errors.h"
#include "ce/wininet.h"
#include "kernel/device/device_settings.h"
#include "kernel/text/convert.h"
#include "testing/local_http_server.h"

namespace ce::net::testing {

inline constexpr char16_t kAgent[] = u"Opera/9.51 (Windows NT 5.1; U; en)";
inline constexpr DWORD kSystemFlags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;

// Closes an internet handle that the test still owns at the end of a scope.
class InternetHandle {
 public:
  explicit InternetHandle(HINTERNET handle = nullptr) : handle_(handle) {}
  ~InternetHandle() { if (handle_) InternetCloseHandle(handle_); }
  InternetHandle(InternetHandle&& other) noexcept : handle_(other.release()) {}
  InternetHandle& operator=(InternetHandle&& other) noexcept {
    if (this != &other) {
      if (handle_) InternetCloseHandle(handle_);
      handle_ = other.release();
    }
    return *this;
  }
  HINTERNET get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  HINTERNET release() { return std::exchange(handle_, nullptr); }

 private:
  HINTERNET handle_;
};

struct Download {
  bool sent = false;
  DWORD error = ERROR_SUCCESS;   // of the send, or of the read that failed
  DWORD status = 0;
  std::string body;
};

// A session, a connection and a request opened the way the system opens them.
struct RequestChain {
  InternetHandle session;
  InternetHandle connection;
  InternetHandle request;
};

inline RequestChain OpenChain(const std::u16string& host, INTERNET_PORT port, const std::u16string& path,
                              DWORD flags = kSystemFlags, LPCWSTR* accept = nullptr) {
  RequestChain chain;
  chain.session = InternetHandle(InternetOpen(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  chain.connection = InternetHandle(InternetConnect(chain.session.get(), host.c_str(), port, u"", u"",
                                                    INTERNET_SERVICE_HTTP, 0, 0));
  chain.request = InternetHandle(HttpOpenRequest(chain.connection.get(), u"GET", path.c_str(), nullptr, nullptr,
                                                 accept, flags, 0));
  return chain;
}

// Sends, reads in chunks of 1023 bytes until a read gives 0 bytes or fails.
inline Download SendAndRead(HINTERNET request) {
  Download result;
  result.sent = HttpSendRequest(request, nullptr, 0, nullptr, 0);
  if (!result.sent) {
    result.error = GetLastError();
    return result;
  }
  DWORD length = sizeof result.status;
  HttpQueryInfo(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &result.status, &length, nullptr);
  char buffer[1024];
  DWORD got = 0;
  for (;;) {
    if (!InternetReadFile(request, buffer, 1023, &got)) {
      result.error = GetLastError();
      break;
    }
    if (got == 0) break;
    result.body.append(buffer, got);
  }
  return result;
}

inline Download Fetch(const std::u16string& host, INTERNET_PORT port, const std::u16string& path,
                      DWORD flags = kSystemFlags) {
  auto chain = OpenChain(host, port, path, flags);
  if (!chain.request) {
    Download failed;
    failed.error = GetLastError();
    return failed;
  }
  return SendAndRead(chain.request.get());
}

class NetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ce::SetDeviceSetting("net.online", "1"));
    ASSERT_TRUE(ce::SetDeviceSetting("net.hostname", "PocketPC"));
    ASSERT_TRUE(ce::SetDeviceSetting("net.address", "192.168.0.2"));
  }
  void TearDown() override { ce::SetDeviceSetting("net.online", "1"); }

  static void GoOffline() { ASSERT_TRUE(ce::SetDeviceSetting("net.online", "0")); }
  INTERNET_PORT port() const { return static_cast<INTERNET_PORT>(server_.port()); }

  LocalHttpServer server_;
};

}  // namespace ce::net::testing
