// A small HTTP/1.1 server on 127.0.0.1 for the platform's and the foundation's tests, on an ephemeral port and its own threads.
// Each connection takes one request and gets the reply its path is routed to, then is closed.
// Nothing outside this machine is ever contacted.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ce::net::testing {

struct Reply {
  enum class Mode {
    kNormal,        // status, headers and body, then close
    kStall,         // status and headers (Content-Length of `stall_length`), the body, then nothing
    kCloseAtOnce,   // closes without a byte
    kHang,          // takes the request and sends nothing at all
    kNoLength,      // no Content-Length: the end of the body is the close
    kCutShort,      // Content-Length of `stall_length`, the body, then close (a body cut short)
  };
  int status = 200;
  std::string reason = "OK";
  std::vector<std::string> headers;
  std::string body;
  Mode mode = Mode::kNormal;
  std::size_t stall_length = 100000;
};

Reply Ok(std::string body, std::vector<std::string> headers = {});
Reply Status(int status, std::string reason, std::vector<std::string> headers = {}, std::string body = {});
Reply WithMode(Reply::Mode mode, std::string body = {});

struct SeenRequest {
  std::string method;
  std::string target;                    // path with query string
  std::map<std::string, std::string> headers;  // names in lower case
};

class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const;

  // A reply for an exact path (query strings included). Unrouted paths get 404.
  void Route(const std::string& path, Reply reply);
  // Path prefix "/hop/<n>": 302 to "/hop/<n-1>", and "/hop/0" answers 200 "arrived".
  void RouteRedirectChain();

  std::vector<SeenRequest> Requests() const;
  int connections() const { return connections_.load(); }
  // Waits until a stalled or hanging reply has sent everything it will send (false after
  // `timeout_ms`).
  bool WaitForStall(int timeout_ms);

 private:
  void AcceptLoop();
  void Serve(int client);
  void StallUntilDone(int client);
  Reply ReplyFor(const std::string& target);

  int listener_ = -1;
  int stop_pipe_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::condition_variable stalled_changed_;
  int stalled_ = 0;
  std::map<std::string, Reply> routes_;
  bool redirect_chain_ = false;
  std::vector<SeenRequest> requests_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace ce::net::testing
